/*
 * Builds the model 2 postings for the marked invoices of a range, in batches of type
 * invoiceModel2BatchType. The dates, every account box, the optional 15-digit classification and
 * the business codes are checked or gathered first. Each invoice then has its cash or term kind
 * decided from its instalments and tries an output box, falling back to an entry box. Lines from
 * earlier runs for an invoice are deleted before its new pair is posted, so repeat runs replace
 * rather than double them.
 */
#include "postings/invoice_model2_posting.h"

#include "common/ui_port.h"
#include "postings/invoice_customer.h"
#include "postings/invoice_run_checks.h"
#include "postings/marked_invoice_days.h"
#include "session/session_context.h"

#include <QRegularExpression>

#include <algorithm>

namespace postings {

namespace {

// Branch variant 150 gets its own customer exclusions and a later start for replacing earlier
// lines.
constexpr int variant150 = 150;
const QDate variant150Start(2008, 5, 1);
constexpr qint64 storeBusinessForType3 = 88;

// Outside variant 150, only customer 30000 is left out. With variant 150, customers 30000, 30002
// and 30003 are left out only for entries on or after variant150Start.
bool leftOutCustomer(const Invoice& invoice, int variant)
{
    if (variant != variant150)
        return invoice.customer == 30000;
    return invoice.entry >= variant150Start &&
           (invoice.customer == 30000 || invoice.customer == 30002 || invoice.customer == 30003);
}

// Cash ("A") or term ("P"): a due date other than the entry date makes it
// term (for receivables, unless the nature returns goods to suppliers); a
// due date on the entry date takes the instalment's own kind.
void decideTerm(bool& term, const QList<Instalment>& instalments, const Invoice& invoice, bool keepReturnsCash)
{
    // The instalments are read in order, and each can overwrite term. For example, a differing due
    // date followed by one on the entry date with kind "A" ends as cash.
    for (const Instalment& instalment : instalments) {
        if (instalment.due != invoice.entry) {
            if (!(keepReturnsCash && isReturnToSuppliers(invoice.nature)))
                term = true;
        } else if (instalment.kind == QLatin1String("A")) {
            term = false;
        } else if (instalment.kind == QLatin1String("P")) {
            term = true;
        }
    }
}

}  // namespace

InvoicePostingResult InvoiceModel2Posting::run(const InvoiceModel2Fields& fields)
{
    db::Database& database = *session_.company;
    const int branch = session_.branchCode;
    const int variant = session_.branchVariant;
    if (!checkDateRange(fields.from, fields.to, ui_))
        return InvoicePostingResult::refusal();
    // A row whose cash and term boxes match is checked once; the others also check their term box
    // under the label with ", A Prazo".
    for (const Model2Row& row : model2Rows()) {
        if (!checkAccountBox(database, branch, fields.box(row.cash), row.label, false, ui_))
            return InvoicePostingResult::refusal();
        if (!row.single() && !checkAccountBox(database, branch, fields.box(row.term),
                                              row.label + QStringLiteral(", A Prazo"), false, ui_))
            return InvoicePostingResult::refusal();
    }
    // An empty classification is allowed and passes no levels to the created accounts.
    static const QRegularExpression fifteenDigits(QStringLiteral("^\\d{15}$"));
    if (!fields.classification.isEmpty() && !fifteenDigits.match(fields.classification).hasMatch()) {
        ui_.warning(QStringLiteral("Classificação inválida: informe 15 dígitos."));
        return InvoicePostingResult::refusal();
    }

    // Zero codes are dropped and a repeated code is kept once, so the day reader gets zero, one or
    // two businesses.
    QList<qint64> businesses;
    for (const qint64 code : {fields.businessTypes12, fields.businessTypes38})
        if (code != 0 && !businesses.contains(code))
            businesses << code;
    // For variant 150, replaceFrom is never earlier than variant150Start, whatever the typed start
    // date.
    const MarkedInvoiceDays days(
        database, branch,
        {.from = fields.from,
         .to = fields.to,
         .invoiceOrder = QStringLiteral("DT_ENTRADA, NAT_OPER, NUM_NOTA, TIPO_NOTA"),
         .mark = invoiceModel2Mark,
         .replaceFrom = variant == variant150 ? std::max(fields.from, variant150Start) : fields.from,
         .businesses = businesses});

    const InstalmentBook instalments(database, branch, days.invoices());
    InvoiceCustomers customers(database, branch);
    InvoicePostingRun run = startRun();
    days.post(run, [&](const Invoice& invoice) {
        if (leftOutCustomer(invoice, variant) || invoice.series == QLatin1String("CUP") || invoice.cancelled)
            return;
        bool term = false;
        // The output side reads the instalments of kind "0". They keep returns to suppliers as
        // cash even when their due date differs.
        decideTerm(term, instalments.find(invoice, QStringLiteral("0")), invoice, true);
        auto box = model2OutputBox(invoice.nature, term, variant);
        entries::Side firstSide = entries::Side::Credit;
        // For the entry side, term keeps the output decision. Only system "F" invoices recompute
        // it from the instalments of kind "1", with returns no longer kept as cash.
        if (!box) {
            if (invoice.system == QLatin1String("F"))
                decideTerm(term, instalments.find(invoice, QStringLiteral("1")), invoice, false);
            box = model2EntryBox(invoice.nature, term, invoice.system == QLatin1String("F"));
            firstSide = entries::Side::Debit;
        }
        if (!box) {
            run.skip(invoice, QStringLiteral("natureza %1 sem conta neste modelo").arg(invoice.nature));
            return;
        }
        const qint64 account = fields.box(*box);
        // A box left at 0 is counted apart rather than listed as a skip.
        if (account == 0) {
            run.countWithoutAccountBox();
            return;
        }
        if (!invoice.amount.isPositive()) {
            run.skip(invoice, QStringLiteral("valor da nota zero ou negativo"));
            return;
        }
        const auto name = customers.prepare(run, invoice, fields.classification);
        if (!name)
            return;
        // Earlier lines are deleted only once the invoice is sure to be posted, so invoices
        // skipped above keep their old lines.
        run.deleteEarlierLines(invoice, invoiceModel2BatchType);
        InvoicePair pair;
        pair.account = account;
        pair.firstSide = firstSide;
        pair.amount = invoice.amount;
        pair.batchType = invoiceModel2BatchType;
        pair.document = longDocument(invoice);
        pair.mark = invoiceModel2Mark;
        // Type 3 invoices fall back to business 88 and the others to the company's store when the
        // matching field is 0.
        if (invoice.type == 3)
            pair.business = fields.businessTypes38 != 0 ? fields.businessTypes38 : storeBusinessForType3;
        else
            pair.business = fields.businessTypes12 != 0 ? fields.businessTypes12 : session_.companyStore;
        run.postPair(invoice, *name, pair);
    });
    return run.result();
}

}  // namespace postings
