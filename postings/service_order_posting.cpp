#include "postings/service_order_posting.h"

#include "common/ui_port.h"
#include "database/query.h"
#include "postings/invoice_customer.h"
#include "postings/invoice_run_checks.h"
#include "session/session_context.h"

#include <QScopeGuard>
#include <QSet>

#include <algorithm>

namespace postings {

namespace {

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

ServiceOrderPosting::ServiceOrderPosting(session::SessionContext& session, Ui& ui, QDate today)
    : session_(session), ui_(ui), today_(today)
{
}

InvoicePostingResult ServiceOrderPosting::run(const ServiceOrderFields& fields)
{
    InvoicePostingResult refused;
    refused.refused = true;
    db::Database& database = *session_.company;
    const int branch = session_.branchCode;
    if (!checkDateRange(fields.from, fields.to, ui_))
        return refused;
    const QList<std::pair<qint64, QString>> boxes{
        {fields.labourCash, QStringLiteral("Mão-de-Obra À Vista")},
        {fields.labourTerm, QStringLiteral("Mão-de-Obra A Prazo")},
        {fields.partsCash, QStringLiteral("Revenda (5102) À Vista")},
        {fields.partsTerm, QStringLiteral("Revenda (5102) A Prazo")},
    };
    for (const auto& [account, label] : boxes)
        if (!checkAccountBox(database, branch, account, label, false, ui_))
            return refused;

    const QString markedLines = QStringLiteral(" WHERE FILIAL = :P-FIL"
                                               "   AND Tipo_Lote = 2"
                                               "   AND Marcacao = \"OO\""
                                               "   AND (Dt_Movim BETWEEN :P-DAT1 AND :P-DAT2)");
    db::Query markedDays(database, QStringLiteral("SELECT DISTINCT Dt_Movim FROM LoteiCtb") + markedLines);
    markedDays.bind(QStringLiteral("P-FIL"), branch);
    markedDays.bind(QStringLiteral("P-DAT1"), fields.from);
    markedDays.bind(QStringLiteral("P-DAT2"), fields.to);
    QSet<QDate> days;
    for (markedDays.open(); !markedDays.eof(); markedDays.next())
        days.insert(markedDays.asDate(QStringLiteral("Dt_Movim")));

    db::Query q(database, QStringLiteral("SELECT *"
                                         "  FROM NOTAS"
                                         " WHERE FILIAL = :P-FIL"
                                         "   AND TIPO_NOTA = 3"
                                         "   AND COD_CLIFOR <> 30000"
                                         "   AND (DT_ENTRADA BETWEEN :P-DAT1 AND :P-DAT2)"
                                         "   AND Est_Hist = 75 "
                                         "ORDER BY DT_ENTRADA, NUM_NOTA, COD_CLIFOR"));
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
        bulkDelete.bind(QStringLiteral("P-FIL"), branch);
        bulkDelete.bind(QStringLiteral("P-DAT1"), day);
        bulkDelete.bind(QStringLiteral("P-DAT2"), day);
        run.countReplaced(bulkDelete.exec());
        for (const Invoice& invoice : byDay.value(day)) {
            const auto done = qScopeGuard([&] { run.invoiceDone(); });
            const Money parts = partsOf(database, invoice);
            const QList<Instalment> receivables = instalments.find(invoice, QStringLiteral("0"));
            Money total;
            bool term = false;
            for (const Instalment& receivable : receivables) {
                total += receivable.value;
                if (receivable.due != receivable.entry)
                    term = true;
            }
            const bool kindOne = !receivables.isEmpty() && receivables.last().documentType == 1;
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
                continue;
            }
            std::optional<QString> name;
            for (const Posting& posting : postings) {
                if (posting.account == 0) {
                    run.countWithoutAccountBox();
                    continue;
                }
                // The fixed accounts of the other kind are not typed: the
                // chart may lack them.
                if (!run.accountExists(posting.account)) {
                    run.skip(invoice,
                             QStringLiteral("conta %1 (%2) não cadastrada").arg(posting.account).arg(posting.what));
                    continue;
                }
                if (!name && !(name = customers.prepare(run, invoice)))
                    break;
                InvoicePair pair;
                pair.account = posting.account;
                pair.firstSide = entries::Side::Credit;
                pair.amount = posting.amount;
                pair.batchType = serviceOrderBatchType;
                pair.document = longDocument(invoice);
                pair.mark = serviceOrderMark;
                pair.business = kindOne ? 1 : otherKindBusiness;
                run.postPair(invoice, *name, pair);
            }
        }
    });
    return run.result();
}

}  // namespace postings
