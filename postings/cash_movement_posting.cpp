/*
 * Posts one cash-account line for each qualifying invoice of the session's branch entered in the
 * chosen range, grouped by entry day. The range and the account are checked first. The invoices
 * are then read in date order and InvoicePostingRun drives the days. A scope guard counts each
 * invoice, however the loop leaves it. For each invoice the nature is looked up, earlier lines of
 * the cash batch type are dropped, and a new line is appended when the amount is positive.
 */
#include "postings/cash_movement_posting.h"

#include "common/text_format.h"
#include "common/ui_port.h"
#include "database/query.h"
#include "entries/entry_line.h"
#include "postings/invoice_run_checks.h"
#include "session/session_context.h"

#include <QScopeGuard>
#include <QSet>

namespace postings {

namespace {

// Cost centre and business code given to every cash line.
const QString cashCostCentre = QStringLiteral("0100000000");
constexpr qint64 cashBusiness = 1;

// An entry nature (1102, 2102...) is credited: its code, written as text,
// sorts before "500".
entries::Side cashSide(qint64 nature)
{
    // The comparison is textual, not numeric. 1102 gives "1102" < "500", a credit; 5102 gives
    // "5102" > "500", a debit; 60 gives "60", which sorts after "500", a debit.
    return QString::number(nature) < QStringLiteral("500") ? entries::Side::Credit : entries::Side::Debit;
}

}  // namespace

// Suppose today is the 20th of a 31-day month: 35 days ahead falls in the next month, so the end
// is the last day of today's month. If today is the 31st of January, 35 days ahead falls in March,
// so the end is the last day of February.
std::pair<QDate, QDate> cashMovementDefaultDates(const QDate& today)
{
    const QDate first(today.year(), today.month(), 1);
    const QDate ahead = today.addDays(35);
    return {first, QDate(ahead.year(), ahead.month(), 1).addDays(-1)};
}

InvoicePostingResult CashMovementPosting::run(const CashMovementFields& fields)
{
    db::Database& database = *session_.company;
    const int branch = session_.branchCode;
    if (!checkDateRange(fields.from, fields.to, ui_) ||
        !checkAccountBox(database, branch, fields.account, QStringLiteral("Conta"), true, ui_))
        return InvoicePostingResult::refusal();

    db::Query q(database,
                QStringLiteral("Select * from Notas where Filial = :Filial and Dt_Entrada >= :De "
                               "and Dt_Entrada <= :Ate order by Dt_Entrada, Num_Nota, Tipo_Nota, Cod_Clifor"));
    q.bind(QStringLiteral("Filial"), branch);
    q.bind(QStringLiteral("De"), fields.from);
    q.bind(QStringLiteral("Ate"), fields.to);
    q.open();
    const QList<Invoice> invoices = readInvoices(q);
    const auto days = invoicesByDay(invoices);

    NatureBook natures(database);
    PartyNames names(database, branch);
    QSet<qint64> missingNaturesTold;
    InvoicePostingRun run = startRun();
    run.runDays(days.keys(), static_cast<int>(invoices.size()), [&](const QDate& day) {
        for (const Invoice& invoice : days.value(day)) {
            // invoiceDone runs on every exit from this iteration, including each continue, so the
            // run's count reaches the invoice total.
            const auto done = qScopeGuard([&] { run.invoiceDone(); });
            // Type 3 and nature 0 invoices are dropped before any lookup, without a message or a
            // summary entry.
            if (invoice.nature == 0 || invoice.type == 3)
                continue;
            const auto nature = natures.find(invoice.nature, invoice.natureComplement);
            if (!nature) {
                // missingNaturesTold lives across all days, so each unknown nature is told once
                // per run even though every invoice with it is listed as skipped.
                if (!missingNaturesTold.contains(invoice.nature)) {
                    ui_.warning(QStringLiteral("Natureza não cadastrada: %1").arg(invoice.nature));
                    missingNaturesTold.insert(invoice.nature);
                }
                run.skip(invoice, QStringLiteral("natureza %1 não cadastrada").arg(invoice.nature));
                continue;
            }
            // Natures marked "N" for the cash book are left out before the delete below, so their
            // earlier cash lines stay.
            if (nature->cashBook == QLatin1String("N"))
                continue;
            // Earlier lines are deleted before the amount check, so an invoice whose amount is now
            // zero or negative loses its old cash line and gets none.
            run.deleteEarlierLines(invoice, cashMovementBatchType);
            if (!invoice.amount.isPositive()) {
                run.skip(invoice, QStringLiteral("valor da nota zero ou negativo"));
                continue;
            }
            entries::EntryLine line;
            line.batch = {branch, dayBatchNumber(invoice.entry), cashMovementBatchType};
            line.account = fields.account;
            line.side = cashSide(invoice.nature);
            line.amount = invoice.amount;
            line.date = invoice.entry;
            // Reads like "Vlr Nf. N. 000123 " followed by the party's name; when no name is found,
            // the text ends with that space.
            line.history = QStringLiteral("Vlr Nf. N. ") + textFormat(QStringLiteral("%6.6d"), {invoice.number}) +
                           QLatin1Char(' ') + names.find(invoice.customer).value_or(QString());
            line.document = longDocument(invoice);
            line.costCentre = cashCostCentre;
            line.customer = invoice.customer;
            line.business = cashBusiness;
            run.append(line, cashMovementOrigin);
        }
    });
    return run.result();
}

}  // namespace postings
