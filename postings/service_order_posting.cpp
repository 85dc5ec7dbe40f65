/*
 * Posts service-order invoices of a date range: run() refuses a bad range or an account box the
 * branch lacks, then MarkedInvoiceDays selects the invoices and walks them day by day while a
 * callback splits each invoice into labour and parts and asks the InvoicePostingRun to write one
 * pair of lines per amount. InstalmentBook and InvoiceCustomers are built once over the whole
 * selection, while partsOf queries Notai for every invoice. The run's result gathers what was
 * written and what was skipped.
 */
#include "postings/service_order_posting.h"

#include "common/ui_port.h"
#include "database/query.h"
#include "postings/invoice_customer.h"
#include "postings/invoice_run_checks.h"
#include "postings/marked_invoice_days.h"
#include "session/session_context.h"

namespace postings {

namespace {

// Adds Bo_Icms over every Notai row that matches the invoice's branch, number, type, customer and
// entry date; with no rows the default Money is returned.
Money partsOf(db::Database& database, const Invoice& invoice)
{
    db::Query q(database, QStringLiteral("Select Bo_Icms from Notai where Filial = :Filial and Num_Nota = :Nota "
                                         "and Tipo_Nota = :Tipo and Cod_Clifor = :Codigo and Dt_Entrada = :Data"));
    q.bind(QStringLiteral("Filial"), invoice.branch);
    q.bind(QStringLiteral("Nota"), invoice.number);
    q.bind(QStringLiteral("Tipo"), invoice.type);
    q.bind(QStringLiteral("Codigo"), invoice.customer);
    q.bind(QStringLiteral("Data"), invoice.entry);
    q.open();
    Money parts;
    for (; !q.eof(); q.next())
        parts += Money::fromDouble(q.asDouble(QStringLiteral("Bo_Icms")));
    return parts;
}

}  // namespace

InvoicePostingResult ServiceOrderPosting::run(const ServiceOrderFields& fields)
{
    db::Database& database = *session_.company;
    const int branch = session_.branchCode;
    if (!checkDateRange(fields.from, fields.to, ui_))
        return InvoicePostingResult::refusal();
    // The boxes are checked in this order and the first one refused stops the run before any day
    // is selected.
    const QList<std::pair<qint64, QString>> boxes{
        {fields.labourCash, QStringLiteral("Mão-de-Obra À Vista")},
        {fields.labourTerm, QStringLiteral("Mão-de-Obra A Prazo")},
        {fields.partsCash, QStringLiteral("Revenda (5102) À Vista")},
        {fields.partsTerm, QStringLiteral("Revenda (5102) A Prazo")},
    };
    for (const auto& [account, label] : boxes)
        if (!checkAccountBox(database, branch, account, label, false, ui_))
            return InvoicePostingResult::refusal();

    // Filter and order go in as SQL text; replacing from the first date makes each day's earlier
    // lines of this mark give way to the ones written again.
    const MarkedInvoiceDays days(database, branch,
                                 {.from = fields.from,
                                  .to = fields.to,
                                  .invoiceFilter = QStringLiteral("AND TIPO_NOTA = 3"
                                                                  "   AND COD_CLIFOR <> 30000"
                                                                  "   AND Est_Hist = 75"),
                                  .invoiceOrder = QStringLiteral("DT_ENTRADA, NUM_NOTA, COD_CLIFOR"),
                                  .mark = serviceOrderMark,
                                  .replaceFrom = fields.from});

    const InstalmentBook instalments(database, branch, days.invoices());
    InvoiceCustomers customers(database, branch);
    InvoicePostingRun run = startRun();
    days.post(run, [&](const Invoice& invoice) {
        const Money parts = partsOf(database, invoice);
        // Only the receivables side ("0") of the invoice's instalments makes up the total.
        const QList<Instalment> receivables = instalments.find(invoice, QStringLiteral("0"));
        Money total;
        bool term = false;
        for (const Instalment& receivable : receivables) {
            total += receivable.value;
            // One instalment with a due date other than its entry date makes the whole invoice
            // term, for example one due on entry and one due a month later.
            if (receivable.due != receivable.entry)
                term = true;
        }
        // Only the last instalment's document type picks the accounts; an invoice without
        // receivables always takes the other kind.
        const bool kindOne = !receivables.isEmpty() && receivables.last().documentType == 1;
        // Labour is what the receivables exceed the parts by: receivables of 1000 with parts of
        // 300 give labour 700, and parts above the total give a labour below zero that is not
        // posted.
        const Money labour = total - parts;

        struct Posting {
            Money amount;
            qint64 account;
            QString what;
        };
        QList<Posting> postings;
        if (labour.isPositive())
            postings << Posting{labour,
                                kindOne ? (term ? fields.labourTerm : fields.labourCash)
                                        : (term ? otherKindLabourTerm : otherKindLabourCash),
                                QStringLiteral("mão-de-obra")};
        if (parts.isPositive())
            postings << Posting{parts,
                                kindOne ? (term ? fields.partsTerm : fields.partsCash)
                                        : (term ? otherKindPartsTerm : otherKindPartsCash),
                                QStringLiteral("peças")};
        if (postings.isEmpty()) {
            run.skip(invoice, QStringLiteral("sem mão-de-obra nem peças acima de zero"));
            return;
        }
        std::optional<QString> name;
        for (const Posting& posting : postings) {
            // An empty box (0) is counted and passed over without skipping the invoice; the other
            // kind's fixed accounts are never 0, so this only happens with typed boxes.
            if (posting.account == 0) {
                run.countWithoutAccountBox();
                continue;
            }
            // The fixed accounts of the other kind are not typed: the
            // chart may lack them.
            if (!run.accountExists(posting.account)) {
                // A missing account skips only this amount; the invoice's other amount can still
                // be written.
                run.skip(invoice,
                         QStringLiteral("conta %1 (%2) não cadastrada").arg(posting.account).arg(posting.what));
                continue;
            }
            // The customer is prepared once, at the first amount that will really be written; when
            // prepare gives nothing, the invoice's remaining amounts are abandoned.
            if (!name && !(name = customers.prepare(run, invoice)))
                break;
            InvoicePair pair;
            pair.account = posting.account;
            // The account takes the first line as a credit, whether the amount is labour or parts.
            pair.firstSide = entries::Side::Credit;
            pair.amount = posting.amount;
            pair.batchType = serviceOrderBatchType;
            pair.document = longDocument(invoice);
            pair.mark = serviceOrderMark;
            pair.business = kindOne ? 1 : otherKindBusiness;
            run.postPair(invoice, *name, pair);
        }
    });
    return run.result();
}

}  // namespace postings
