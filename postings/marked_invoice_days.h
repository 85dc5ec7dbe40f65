#pragma once

#include "postings/invoice_records.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>

#include <functional>

namespace db {
class Database;
}

namespace postings {

class InvoicePostingRun;

// What a posting that marks its lines (Marcacao) in the day batches of
// type 2 reads, and which of its earlier lines a run replaces.
struct MarkedInvoiceSelection {
    // The invoices (Notas) of the branch entered from `from` to `to`, with
    // the further conditions of `invoiceFilter` ("AND ..." or empty), in
    // the order of `invoiceOrder` (the ORDER BY list).
    QDate from;
    QDate to;
    QString invoiceFilter = {};
    QString invoiceOrder;
    // The marked lines of the days from replaceFrom to `to` are replaced
    // (all of them, or those of `businesses` when any is given).
    QString mark;
    QDate replaceFrom;
    QList<qint64> businesses = {};
};

// The day loop of such a posting: the days that hold invoices of the range
// or marked lines to replace, in order.
class MarkedInvoiceDays {
public:
    // Reads the invoices and the days that hold marked lines.
    MarkedInvoiceDays(db::Database& database, int branch, MarkedInvoiceSelection selection);

    const QList<Invoice>& invoices() const { return invoices_; }

    // Each day in its own unit of the run: the bulk delete of the day's
    // marked lines, then postInvoice for each invoice of the day, which
    // counts as done whatever postInvoice does with it.
    void post(InvoicePostingRun& run, const std::function<void(const Invoice&)>& postInvoice) const;

private:
    db::Database& database_;
    int branch_;
    MarkedInvoiceSelection selection_;
    QList<Invoice> invoices_;
    QMap<QDate, QList<Invoice>> byDay_;
    QList<QDate> days_;
};

}  // namespace postings
