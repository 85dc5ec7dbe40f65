/*
 * Writes a branch's receivables: factoring addenda with the documents they bought, then a
 * settlement pass over the branch's Duplicat rows. writeReceivables opens one Duplicat writer and
 * hands it to writeAddenda, then runs writeSettlements, which reads Duplicat back through a query
 * and so also sees the documents just appended. Both passes draw from the branch context's
 * generator, so the order of the steps and of the rows read decides every drawn number.
 */
#include "demo/demo_calendar.h"
#include "demo/demo_rows.h"
#include "demo/demo_suite_codes.h"
#include "demo/demo_writers.h"

#include "database/query.h"

namespace demo {

namespace {

using namespace suite_codes;

// Charges withheld on a bought document, in hundredths of a percent.
constexpr qint64 discountRate = 350;     // Vlr_Desag
constexpr qint64 adValoremRate = 50;     // Vlr_AdVal
constexpr qint64 iofRate = 38;           // Vlr_Iof
constexpr qint64 bankChargeCents = 550;  // Taxa_Cobr

// Truncates toward zero: 100000 cents at 350 gives 3500 cents, and 12345 cents at 38 gives 469110
// / 10000 = 46 cents.
qint64 percentOf(qint64 cents, qint64 hundredthsOfPercent)
{
    return cents * hundredthsOfPercent / 10000;
}

// Factoring: each month two contract customers sell documents of their own
// customers (the debtors); the addendum records the net amount paid out.
void writeAddenda(BranchContext& ctx, RowWriter& duplicat)
{
    const QList<const Party*> contracts = ctx.partiesOf(Party::Kind::ContractCustomer);
    const QList<const Party*> debtors = ctx.partiesOf(Party::Kind::Customer);
    // Without contract customers there is no seller, and without plain customers no debtor to
    // name, so the branch gets no addenda at all.
    if (contracts.isEmpty() || debtors.isEmpty())
        return;
    RowWriter aditivo(ctx.db, QStringLiteral("Aditivo"));
    int number = 1;
    for (int month = 1; month <= 12; ++month) {
        for (int n = 0; n < 2; ++n) {
            const Party& contract = *ctx.rng.pick(contracts);
            // Contract numbers run on across the year, eight digits zero-padded: 24 addenda give
            // 00000001 to 00000024.
            const QString code = QStringLiteral("%1").arg(number++, 8, 10, QLatin1Char('0'));
            const QDate bought = randomWorkingDay(ctx.rng, demoYear, month);
            const int bank = static_cast<int>(ctx.rng.range(1, bankCount));
            qint64 net = 0;
            // Two to four documents per addendum; cents(5, 6) gives values from 10000 to 999999
            // cents, that is 100.00 to 9999.99.
            const int documents = static_cast<int>(ctx.rng.range(2, 4));
            for (int k = 1; k <= documents; ++k) {
                const qint64 value = ctx.rng.cents(5, 6);
                const qint64 desag = percentOf(value, discountRate);
                const qint64 adVal = percentOf(value, adValoremRate);
                const qint64 iof = percentOf(value, iofRate);
                // For a 100000-cent document the withholdings are 3500, 500 and 380 plus the fixed
                // 550 charge, so 95070 cents are added to the net.
                net += value - desag - adVal - iof - bankChargeCents;
                // Each bought document is a receivable (Sistema "0") of a randomly picked debtor,
                // numbered F<contract>/<k>, due 30 to 90 days after the purchase and tied to the
                // addendum by Contratant and Contrato.
                duplicat.append({
                    {"Filial", ctx.branch.filial},
                    {"Sistema", "0"},
                    {"Cod_Clifor", ctx.rng.pick(debtors)->code},
                    {"Duplicata", QStringLiteral("F%1/%2").arg(code).arg(k)},
                    {"Data_Ent", bought},
                    {"Data_Ven", bought.addDays(ctx.rng.range(30, 90))},
                    {"Tipo_Vcto", "P"},
                    {"Valor", amount(value)},
                    {"Cod_Histo", histVenda},
                    {"Cod_Banco", bank},
                    {"Cod_Contab", 0},
                    {"Contratant", contract.code},
                    {"Contrato", code},
                    {"Taxa_Cobr", amount(bankChargeCents)},
                    {"Nota", 0},
                    {"TDoc_Cod", docDuplicata},
                    {"Vlr_AdVal", amount(adVal)},
                    {"Vlr_Cpmf", 0.0},
                    {"Vlr_Desag", amount(desag)},
                    {"Vlr_Iof", amount(iof)},
                });
            }
            // Some payouts are split over two banks.
            const bool split = ctx.rng.percent(30);
            // A split pays 60 percent, truncated, to the first bank and the rest to the second, so
            // the two credits add up to the net: 95070 gives 57042 and 38028.
            const qint64 first = split ? net * 60 / 100 : net;
            const QString history = QStringLiteral("CREDITO ADITIVO %1 %2").arg(code, contract.name);
            // Banco2 is the next of the three banks in turn (1 to 2, 2 to 3, 3 to 1); without a
            // split Banco2 is 0, Historico2 empty and Vlr_Credito2 zero.
            aditivo.append({
                {"Filial", ctx.branch.filial},
                {"Cod_Aditiv", code},
                {"Contratant", contract.code},
                {"Data_Cad", bought},
                {"Historico", history},
                {"Historico2", split ? history + QStringLiteral(" (2)") : QString()},
                {"Banco", bank},
                {"Banco2", split ? bank % bankCount + 1 : 0},
                {"Vlr_Credito", amount(first)},
                {"Vlr_Credito2", amount(net - first)},
            });
        }
    }
}

// Settles the branch's documents: most on or near their due date, the late
// ones with interest, the early ones with a discount; some stay open.
void writeSettlements(BranchContext& ctx)
{
    RowWriter baixas(ctx.db, QStringLiteral("Baixadpl"));
    // Reads receivables and payables alike in a fixed order, so the delays are drawn for the same
    // rows on every run.
    db::Query q(ctx.db, QStringLiteral(
                            "Select Sistema, Cod_Clifor, Duplicata, Data_Ent, Data_Ven, Tipo_Vcto, Valor, Cod_Banco "
                            "From Duplicat Where Filial = :Filial Order By Data_Ent, Sistema, Cod_Clifor, Duplicata"));
    q.bind(QStringLiteral("Filial"), ctx.branch.filial);
    q.open();
    const QDate yearEnd(demoYear, 12, 31);
    while (!q.eof()) {
        const QString sistema = q.asString(QStringLiteral("Sistema"));
        const QDate entrada = q.asDate(QStringLiteral("Data_Ent"));
        const QDate vencimento = q.asDate(QStringLiteral("Data_Ven"));
        // Valor is stored as a double; rounding back to whole cents undoes amount().
        const qint64 cents = qRound64(q.asDouble(QStringLiteral("Valor")) * 100.0);
        const bool receivable = sistema == QLatin1String("0");
        // A document due on its entry day counts as cash: no delay is drawn and it is settled
        // unless the date falls after the year.
        const bool cash = vencimento == entrada;
        // Other documents are paid from 8 days early to 12 late; a Saturday or Sunday moves
        // forward to Monday, but the drawn delay, not the moved date, decides interest or discount
        // below.
        const int delay = cash ? 0 : static_cast<int>(ctx.rng.range(-8, 12));
        QDate paid = vencimento.addDays(delay);
        while (paid.dayOfWeek() > 5)
            paid = paid.addDays(1);
        // About 12 percent of non-cash documents stay open, as does any paid after 31 December;
        // for cash documents the percent draw is skipped by the short-circuit, which keeps later
        // draws aligned.
        const bool settled = (cash || ctx.rng.percent(88)) && paid <= yearEnd;
        if (settled) {
            // Key shared by the settlement row and its optional second row, which differ by
            // Num_Seq.
            FieldValues key{
                {"Filial", ctx.branch.filial},
                {"Sistema", sistema},
                {"Cod_Clifor", q.asInteger(QStringLiteral("Cod_Clifor"))},
                {"Duplicata", q.asString(QStringLiteral("Duplicata"))},
                {"Data_Ent", entrada},
            };
            const int bank = static_cast<int>(q.asInteger(QStringLiteral("Cod_Banco")));
            baixas.append(key + FieldValues{{"Num_Seq", 1},
                                            {"Data_Pag", paid},
                                            {"Data_Con", paid},
                                            {"Valor", amount(cents)},
                                            {"Cod_Histo", receivable ? histRecebimento : histPagamento},
                                            {"Cod_Banco", bank}});
            int extraHistory = 0;
            qint64 extra = 0;
            // More than 3 days late adds interest of 1 percent plus 0.03 per day: 10 days late on
            // 100000 cents is rate 130, so 1300 cents. More than 3 days early gives a 2 percent
            // discount; within 3 days either way there is no second row.
            if (delay > 3) {
                extraHistory = receivable ? histJurosRecebidos : histJurosPagos;
                extra = percentOf(cents, 100 + delay * 3);
            } else if (delay < -3) {
                extraHistory = receivable ? histDescontoConcedido : histDescontoObtido;
                extra = percentOf(cents, 200);
            }
            // A truncated extra of zero also skips the second row.
            if (extra > 0) {
                baixas.append(key + FieldValues{{"Num_Seq", 2},
                                                {"Data_Pag", paid},
                                                {"Data_Con", paid},
                                                {"Valor", amount(extra)},
                                                {"Cod_Histo", extraHistory},
                                                {"Cod_Banco", bank}});
            }
        }
        q.next();
    }
}

}  // namespace

void writeReceivables(BranchContext& ctx)
{
    RowWriter duplicat(ctx.db, QStringLiteral("Duplicat"));
    writeAddenda(ctx, duplicat);
    writeSettlements(ctx);
}

}  // namespace demo
