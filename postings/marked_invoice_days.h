#pragma once

#include "postings/invoice_records.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>

#include <functional>

namespace db {
class Database;
class Query;
}  // namespace db

namespace postings {

class InvoicePostingRun;

// What a posting that marks its lines (Marcacao) in the day batches of
// type 2 reads, and which of its earlier lines a run replaces.
struct MarkedInvoiceSelection {
    // SELECT * FROM NOTAS of the branch (:P-FIL) entered from :P-DAT1 to
    // :P-DAT2, in the order the posting writes them.
    QString invoiceSelect;
    QDate from;
    QDate to;
    QString mark;
    // The marked lines of the days from replaceFrom to `to` are replaced
    // (all of them, or those of `businesses` when any is given).
    QDate replaceFrom;
    QList<qint64> businesses;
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
    QString markedLines() const;
    void bindMarkedLines(db::Query& q, const QDate& from, const QDate& to) const;

    db::Database& database_;
    int branch_;
    MarkedInvoiceSelection selection_;
    QList<Invoice> invoices_;
    QMap<QDate, QList<Invoice>> byDay_;
    QList<QDate> days_;
};

}  // namespace postings
