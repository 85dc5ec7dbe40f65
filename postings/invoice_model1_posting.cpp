/*
 * Builds the two-line cash postings of model 1 for the invoices entered in a date range. After
 * confirmation and field checks, it reads the branch's invoices and compares them with keys of
 * lines already in type-6 batches, so a repeat run can ask, append or leave them out. It groups
 * the invoices by day and hands them to the run's day loop. Each invoice that passes the filters
 * gets its customer account prepared and its pair of lines posted. The result adds the number of
 * invoices left out as already posted.
 */
#include "postings/invoice_model1_posting.h"

#include "common/ui_port.h"
#include "database/query.h"
#include "postings/invoice_customer.h"
#include "postings/invoice_run_checks.h"
#include "session/session_context.h"

#include <QScopeGuard>
#include <QSet>

namespace postings {

namespace {

// The invoices of the range that already have lines in their day batch of
// type 6 (customer, date and short document).
QSet<QString> postedBefore(db::Database& database, int branch, const QDate& from, const QDate& to)
{
    // Only the batch type, branch and movement date limit the rows, so every type-6 line of the
    // range adds a key, and lines of one invoice collapse into one entry in the set.
    db::Query q(database, QStringLiteral("Select Cod_Clifor, Dt_Movim, Documento from Loteictb "
                                         "where Filial = :Filial and Tipo_Lote = :Tipo "
                                         "and Dt_Movim >= :De and Dt_Movim <= :Ate"));
    q.bind(QStringLiteral("Filial"), branch);
    q.bind(QStringLiteral("Tipo"), invoiceModel1BatchType);
    q.bind(QStringLiteral("De"), from);
    q.bind(QStringLiteral("Ate"), to);
    q.open();
    QSet<QString> posted;
    // The key must be built exactly as postedKey builds it: customer, ISO date and document joined
    // by "|". Otherwise no invoice would match.
    for (; !q.eof(); q.next())
        posted.insert(QStringLiteral("%1|%2|%3")
                          .arg(q.asInteger(QStringLiteral("Cod_Clifor")))
                          .arg(q.asDate(QStringLiteral("Dt_Movim")).toString(Qt::ISODate),
                               q.asString(QStringLiteral("Documento")).remove(QLatin1Char(' '))));
    return posted;
}

// Dt_Movim is matched against the invoice's entry date, so an invoice whose entry date changed
// since the earlier run no longer counts as posted.
QString postedKey(const Invoice& invoice)
{
    return QStringLiteral("%1|%2|%3")
        .arg(invoice.customer)
        .arg(invoice.entry.toString(Qt::ISODate), shortDocument(invoice));
}

}  // namespace

InvoicePostingResult InvoiceModel1Posting::run(const InvoiceModel1Fields& fields, RepeatedInvoices repeated)
{
    if (!ui_.confirm(QStringLiteral("Confirma processamento")))
        return InvoicePostingResult::refusal();
    db::Database& database = *session_.company;
    const int branch = session_.branchCode;
    if (!checkDateRange(fields.from, fields.to, ui_) ||
        !checkAccountBox(database, branch, fields.account, QStringLiteral("Conta"), true, ui_))
        return InvoicePostingResult::refusal();

    db::Query q(database, QStringLiteral("Select * from Notas where Filial = :Filial and Dt_Entrada >= :De "
                                         "and Dt_Entrada <= :Ate order by Dt_Entrada, Num_Nota, Tipo_Nota"));
    q.bind(QStringLiteral("Filial"), branch);
    q.bind(QStringLiteral("De"), fields.from);
    q.bind(QStringLiteral("Ate"), fields.to);
    q.open();
    const QList<Invoice> invoices = readInvoices(q);

    // Invoices posted by an earlier run are posted again only when asked to.
    const QSet<QString> posted = postedBefore(database, branch, fields.from, fields.to);
    int repeatedCount = 0;
    for (const Invoice& invoice : invoices)
        if (posted.contains(postedKey(invoice)))
            ++repeatedCount;
    // With Refuse, or with Ask answered No, again stays false. With Ask and no repeats, nothing
    // needs asking, and again being false has no effect because no key matches.
    bool again = repeated == RepeatedInvoices::Append;
    if (repeatedCount > 0 && repeated == RepeatedInvoices::Ask)
        again = ui_.confirm(QStringLiteral("%1 notas do período já têm lançamentos nos lotes tipo %2, que seriam "
                                           "gravados de novo em dobro. Gravar essas notas de novo?")
                                .arg(repeatedCount)
                                .arg(invoiceModel1BatchType));

    const auto days = invoicesByDay(invoices);
    NatureBook natures(database);
    InvoiceCustomers customers(database, branch);
    QSet<qint64> missingNaturesTold;
    int leftAsPosted = 0;
    InvoicePostingRun run = startRun();
    // The invoice total goes with the days, and the scope guard calls invoiceDone for each invoice
    // on every continue path, so skipped invoices count as done too.
    run.runDays(days.keys(), static_cast<int>(invoices.size()), [&](const QDate& day) {
        for (const Invoice& invoice : days.value(day)) {
            const auto done = qScopeGuard([&] { run.invoiceDone(); });
            if (invoice.type == 3 || invoice.nature == 0)
                continue;
            const auto nature = natures.find(invoice.nature, invoice.natureComplement);
            if (!nature) {
                // The warning appears once per nature code, while run.skip still lists each
                // invoice with that nature in the summary.
                if (!missingNaturesTold.contains(invoice.nature)) {
                    ui_.warning(QStringLiteral("Natureza nao cadastrada: %1").arg(invoice.nature));
                    missingNaturesTold.insert(invoice.nature);
                }
                run.skip(invoice, QStringLiteral("natureza %1 não cadastrada").arg(invoice.nature));
                continue;
            }
            if (nature->generatesReceivables != QLatin1String("S"))
                continue;
            // The repeat check comes after the nature filters, so leftAsPosted counts only
            // invoices that would otherwise have been posted.
            if (!again && posted.contains(postedKey(invoice))) {
                ++leftAsPosted;
                continue;
            }
            if (!invoice.amount.isPositive()) {
                run.skip(invoice, QStringLiteral("valor da nota zero ou negativo"));
                continue;
            }
            const auto name = customers.prepare(run, invoice);
            if (!name)
                continue;
            InvoicePair pair;
            pair.account = fields.account;
            // For example, nature 1102 debits the typed account first and 5102 credits it; 5000
            // itself still debits.
            pair.firstSide = invoice.nature <= 5000 ? entries::Side::Debit : entries::Side::Credit;
            pair.amount = invoice.amount;
            pair.batchType = invoiceModel1BatchType;
            pair.document = shortDocument(invoice);
            run.postPair(invoice, *name, pair);
        }
    });
    InvoicePostingResult result = run.result();
    result.alreadyPosted = leftAsPosted;
    return result;
}

}  // namespace postings
