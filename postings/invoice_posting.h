#pragma once

#include "postings/invoice_posting_run.h"

#include <QDate>

class Ui;

namespace session {
struct SessionContext;
}

namespace postings {

// What the cash and invoice postings share: the session whose branch they
// read and write, the Ui port, today's date for the batch headers they
// create and an optional observer of the run's progress. Each posting adds
// its own run(fields).
class InvoicePosting {
public:
    InvoicePosting(session::SessionContext& session, Ui& ui, QDate today = QDate::currentDate());
    void setProgressObserver(InvoiceProgressObserver observer) { observer_ = std::move(observer); }

protected:
    // The writing side of a run over the session's branch.
    InvoicePostingRun startRun();

    session::SessionContext& session_;
    Ui& ui_;
    QDate today_;
    InvoiceProgressObserver observer_;
};

}  // namespace postings
