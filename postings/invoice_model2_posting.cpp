#include "postings/invoice_model2_posting.h"

#include "common/ui_port.h"
#include "database/query.h"
#include "postings/invoice_customer.h"
#include "postings/invoice_run_checks.h"
#include "session/session_context.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>

#include <algorithm>

namespace postings {

namespace {

constexpr int variant150 = 150;
const QDate variant150Start(2008, 5, 1);
constexpr qint64 storeBusinessForType3 = 88;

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

// The bulk delete's condition on businesses: the chosen ones, when any.
QString businessCondition(const QList<qint64>& businesses)
{
    if (businesses.isEmpty())
        return {};
    QStringList names;
    for (int i = 0; i < businesses.size(); ++i)
        names << QStringLiteral(":Negocio%1").arg(i + 1);
    return QStringLiteral("   AND (CodNegocio IN (%1))").arg(names.join(QStringLiteral(", ")));
}

void bindBusinesses(db::Query& q, const QList<qint64>& businesses)
{
    for (int i = 0; i < businesses.size(); ++i)
        q.bind(QStringLiteral("Negocio%1").arg(i + 1), businesses[i]);
}

}  // namespace

InvoiceModel2Posting::InvoiceModel2Posting(session::SessionContext& session, Ui& ui, QDate today)
    : session_(session), ui_(ui), today_(today)
{
}

InvoicePostingResult InvoiceModel2Posting::run(const InvoiceModel2Fields& fields)
{
    InvoicePostingResult refused;
    refused.refused = true;
    db::Database& database = *session_.company;
    const int branch = session_.branchCode;
    const int variant = session_.branchVariant;
    if (!checkDateRange(fields.from, fields.to, ui_))
        return refused;
    for (const Model2Row& row : model2Rows()) {
        if (!checkAccountBox(database, branch, fields.box(row.cash), row.label, false, ui_))
            return refused;
        if (!row.single() && !checkAccountBox(database, branch, fields.box(row.term),
                                              row.label + QStringLiteral(", A Prazo"), false, ui_))
            return refused;
    }
    static const QRegularExpression fifteenDigits(QStringLiteral("^\\d{15}$"));
    if (!fields.classification.isEmpty() && !fifteenDigits.match(fields.classification).hasMatch()) {
        ui_.warning(QStringLiteral("Classificação inválida: informe 15 dígitos."));
        return refused;
    }

    // The bulk delete: the marked lines of the range, by day, each day in
    // the unit that writes its lines again.
    QList<qint64> businesses;
    for (const qint64 code : {fields.businessTypes12, fields.businessTypes38})
        if (code != 0 && !businesses.contains(code))
            businesses << code;
    const QDate deleteFrom = variant == variant150 ? std::max(fields.from, variant150Start) : fields.from;
    const QString markedLines = QStringLiteral(" WHERE FILIAL = :P-FIL"
                                               "   AND Tipo_Lote = 2"
                                               "   AND Marcacao = \"XX\""
                                               "   AND (Dt_Movim BETWEEN :P-DAT1 AND :P-DAT2)") +
                                businessCondition(businesses);
    db::Query markedDays(database, QStringLiteral("SELECT DISTINCT Dt_Movim FROM LoteiCtb") + markedLines);
    markedDays.bind(QStringLiteral("P-FIL"), branch);
    markedDays.bind(QStringLiteral("P-DAT1"), deleteFrom);
    markedDays.bind(QStringLiteral("P-DAT2"), fields.to);
    bindBusinesses(markedDays, businesses);
    QSet<QDate> days;
    if (deleteFrom <= fields.to)
        for (markedDays.open(); !markedDays.eof(); markedDays.next())
            days.insert(markedDays.asDate(QStringLiteral("Dt_Movim")));

    db::Query q(database, QStringLiteral("SELECT *"
                                         "  FROM NOTAS"
                                         " WHERE FILIAL = :P-FIL"
                                         "   AND (DT_ENTRADA BETWEEN :P-DAT1 AND :P-DAT2) "
                                         "ORDER BY DT_ENTRADA, NAT_OPER, NUM_NOTA, TIPO_NOTA"));
    q.bind(QStringLiteral("P-FIL"), branch);
    q.bind(QStringLiteral("P-DAT1"), fields.from);
    q.bind(QStringLiteral("P-DAT2"), fields.to);
    q.open();
    const QList<Invoice> invoices = readInvoices(q);
    const auto byDay = invoicesByDay(invoices);
    for (const QDate& day : byDay.keys())
        days.insert(day);
    QList<QDate> dayList = days.values();
    std::sort(dayList.begin(), dayList.end());

    db::Query bulkDelete(database, QStringLiteral("DELETE FROM LoteiCtb") + markedLines);
    const InstalmentBook instalments(database, branch, invoices);
    InvoiceCustomers customers(database, branch);
    InvoicePostingRun run(database, branch, today_, ui_, observer_);
    run.runDays(dayList, static_cast<int>(invoices.size()), [&](const QDate& day) {
        if (day >= deleteFrom) {
            bulkDelete.bind(QStringLiteral("P-FIL"), branch);
            bulkDelete.bind(QStringLiteral("P-DAT1"), day);
            bulkDelete.bind(QStringLiteral("P-DAT2"), day);
            bindBusinesses(bulkDelete, businesses);
            run.countReplaced(bulkDelete.exec());
        }
        for (const Invoice& invoice : byDay.value(day)) {
            const auto done = qScopeGuard([&] { run.invoiceDone(); });
            if (leftOutCustomer(invoice, variant) || invoice.series == QLatin1String("CUP") || invoice.cancelled)
                continue;
            bool term = false;
            decideTerm(term, instalments.find(invoice, QStringLiteral("0")), invoice, true);
            auto box = model2OutputBox(invoice.nature, term, variant);
            entries::Side firstSide = entries::Side::Credit;
            if (!box) {
                if (invoice.system == QLatin1String("F"))
                    decideTerm(term, instalments.find(invoice, QStringLiteral("1")), invoice, false);
                box = model2EntryBox(invoice.nature, term, invoice.system == QLatin1String("F"));
                firstSide = entries::Side::Debit;
            }
            if (!box) {
                run.skip(invoice, QStringLiteral("natureza %1 sem conta neste modelo").arg(invoice.nature));
                continue;
            }
            const qint64 account = fields.box(*box);
            if (account == 0) {
                run.countWithoutAccountBox();
                continue;
            }
            if (!invoice.amount.isPositive()) {
                run.skip(invoice, QStringLiteral("valor da nota zero ou negativo"));
                continue;
            }
            const auto name = customers.prepare(run, invoice, fields.classification);
            if (!name)
                continue;
            run.deleteEarlierLines(invoice, invoiceModel2BatchType);
            InvoicePair pair;
            pair.account = account;
            pair.firstSide = firstSide;
            pair.amount = invoice.amount;
            pair.batchType = invoiceModel2BatchType;
            pair.document = longDocument(invoice);
            pair.mark = invoiceModel2Mark;
            if (invoice.type == 3)
                pair.business = fields.businessTypes38 != 0 ? fields.businessTypes38 : storeBusinessForType3;
            else
                pair.business = fields.businessTypes12 != 0 ? fields.businessTypes12 : session_.companyStore;
            run.postPair(invoice, *name, pair);
        }
    });
    return run.result();
}

}  // namespace postings
