/*
 * Builds the ordered list of days that a marked posting has to visit, then walks those days
 * through a posting run. The constructor first collects the distinct days from replaceFrom to `to`
 * that hold type-2 batch lines with the selection's mark. It then reads the branch's invoices
 * entered from `from` to `to` and groups them by entry day. The loop covers both sets of days,
 * each day once, in sorted order. post then works through each day: it deletes that day's marked
 * lines when the day is at or after replaceFrom, and it hands each invoice of the day to the
 * caller's callback.
 */
#include "postings/marked_invoice_days.h"

#include "database/query.h"
#include "postings/invoice_posting_run.h"
#include "postings/invoice_run_checks.h"

#include <QScopeGuard>
#include <QSet>

#include <algorithm>

namespace postings {

namespace {

// The condition on the marked lines of a day range (:P-DAT1 to :P-DAT2).
QString markedLines(const MarkedInvoiceSelection& selection)
{
    // The same WHERE clause serves the SELECT of the constructor and the DELETE of post, which
    // binds both dates to one day.
    QString condition = QStringLiteral(" WHERE FILIAL = :P-FIL"
                                       "   AND Tipo_Lote = 2"
                                       "   AND Marcacao = :Marca"
                                       "   AND (Dt_Movim BETWEEN :P-DAT1 AND :P-DAT2)");
    // With no businesses the lines are not narrowed. With three, the placeholders :Negocio1,
    // :Negocio2 and :Negocio3 are added, numbered from 1 as bindMarkedLines binds them.
    if (!selection.businesses.isEmpty()) {
        QStringList names;
        for (int i = 0; i < selection.businesses.size(); ++i)
            names << QStringLiteral(":Negocio%1").arg(i + 1);
        condition += QStringLiteral("   AND (CodNegocio IN (%1))").arg(names.join(QStringLiteral(", ")));
    }
    return condition;
}

// Binds exactly the placeholders that markedLines wrote for the same selection, so both must be
// given the same selection.
void bindMarkedLines(db::Query& q, int branch, const MarkedInvoiceSelection& selection, const QDate& from,
                     const QDate& to)
{
    q.bind(QStringLiteral("P-FIL"), branch);
    q.bind(QStringLiteral("Marca"), selection.mark);
    q.bind(QStringLiteral("P-DAT1"), from);
    q.bind(QStringLiteral("P-DAT2"), to);
    for (int i = 0; i < selection.businesses.size(); ++i)
        q.bind(QStringLiteral("Negocio%1").arg(i + 1), selection.businesses[i]);
}

}  // namespace

MarkedInvoiceDays::MarkedInvoiceDays(db::Database& database, int branch, MarkedInvoiceSelection selection)
    : database_(database), branch_(branch), selection_(std::move(selection))
{
    QSet<QDate> days;
    // When replaceFrom is after `to`, no day has lines to replace, so the query is skipped and
    // only the invoice days are walked.
    if (selection_.replaceFrom <= selection_.to) {
        db::Query markedDays(database_,
                             QStringLiteral("SELECT DISTINCT Dt_Movim FROM LoteiCtb") + markedLines(selection_));
        bindMarkedLines(markedDays, branch_, selection_, selection_.replaceFrom, selection_.to);
        for (markedDays.open(); !markedDays.eof(); markedDays.next())
            days.insert(markedDays.asDate(QStringLiteral("Dt_Movim")));
    }

    // invoiceFilter is appended as it stands, so it is either empty or starts with AND, and
    // invoiceOrder supplies the ORDER BY list.
    db::Query q(database_, QStringLiteral("SELECT *"
                                          "  FROM NOTAS"
                                          " WHERE FILIAL = :P-FIL"
                                          "   AND (DT_ENTRADA BETWEEN :P-DAT1 AND :P-DAT2) ") +
                               selection_.invoiceFilter + QStringLiteral(" ORDER BY ") + selection_.invoiceOrder);
    q.bind(QStringLiteral("P-FIL"), branch_);
    q.bind(QStringLiteral("P-DAT1"), selection_.from);
    q.bind(QStringLiteral("P-DAT2"), selection_.to);
    q.open();
    invoices_ = readInvoices(q);
    byDay_ = invoicesByDay(invoices_);
    // A day that has both marked lines and invoices stays in the set once.
    for (const QDate& day : byDay_.keys())
        days.insert(day);
    days_ = days.values();
    std::sort(days_.begin(), days_.end());
}

void MarkedInvoiceDays::post(InvoicePostingRun& run, const std::function<void(const Invoice&)>& postInvoice) const
{
    // The delete is prepared once and bound again for each day it runs on.
    db::Query bulkDelete(database_, QStringLiteral("DELETE FROM LoteiCtb") + markedLines(selection_));
    run.runDays(days_, static_cast<int>(invoices_.size()), [&](const QDate& day) {
        // Days before replaceFrom keep their marked lines and only get their invoices posted. The
        // count returned by exec goes to countReplaced.
        if (day >= selection_.replaceFrom) {
            bindMarkedLines(bulkDelete, branch_, selection_, day, day);
            run.countReplaced(bulkDelete.exec());
        }
        for (const Invoice& invoice : byDay_.value(day)) {
            // The guard counts the invoice as done when postInvoice returns and also when it
            // throws.
            const auto done = qScopeGuard([&] { run.invoiceDone(); });
            postInvoice(invoice);
        }
    });
}

}  // namespace postings
