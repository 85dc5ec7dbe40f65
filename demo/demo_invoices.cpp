/*
 * Writes a year of demo invoices for one branch: each month six own sales, three supplier
 * purchases, one service order and, every third month, a customer return. InvoiceWriter turns each
 * invoice into one Notas header row, one to three Notai item rows and, when the invoice creates
 * receivables or payables, one to three Duplicat instalment rows. Own documents share one running
 * number from 1001, and supplier invoices count from 500001. All variation comes from ctx.rng, so
 * the order of its draws fixes what a given seed produces.
 */
#include "demo/demo_calendar.h"
#include "demo/demo_rows.h"
#include "demo/demo_suite_codes.h"
#include "demo/demo_writers.h"

namespace demo {

namespace {

using namespace suite_codes;

struct InvoiceWriter {
    BranchContext& ctx;
    RowWriter notas;
    RowWriter notai;
    RowWriter duplicat;

    explicit InvoiceWriter(BranchContext& c)
        : ctx(c), notas(c.db, QStringLiteral("Notas")), notai(c.db, QStringLiteral("Notai")),
          duplicat(c.db, QStringLiteral("Duplicat"))
    {
    }

    // The defaults describe an own series-1 invoice of tipo 1 with Sistema "C"; callers set only
    // the fields that differ.
    struct Invoice {
        int numero = 0;
        int tipo = 1;
        int clifor = 0;
        QDate entrada;
        int natureza = 0;
        qint64 cents = 0;
        QString serie = QStringLiteral("1");
        bool anulada = false;
        QString sistema = QStringLiteral("C");
        int estHist = 0;
        qint64 partsCents = 0;  // service orders: the parts among the items
    };

    // Writes no Duplicat rows when withReceivables is false, the invoice is voided or its series
    // is "CUP"; duplSistema, codHisto and codContab are copied into every instalment row.
    void write(const Invoice& nf, bool withReceivables, const QString& duplSistema, int codHisto, int codContab)
    {
        notas.append({
            {"Filial", ctx.branch.filial},
            {"Num_Nota", nf.numero},
            {"Tipo_Nota", nf.tipo},
            {"Cod_Clifor", nf.clifor},
            {"Dt_Entrada", nf.entrada},
            {"Nat_Oper", nf.natureza},
            {"ComplNatOp", ""},
            {"Vlr_Nota", amount(nf.cents)},
            {"SERIE", nf.serie},
            {"Anulada", nf.anulada},
            {"Sistema", nf.sistema},
            {"Est_Hist", nf.estHist},
        });
        // Items: a service order lists its parts; other invoices split the total.
        const int items = static_cast<int>(ctx.rng.range(1, 3));
        // For tipo 3 the items add up to partsCents rather than the total. Each item gets base /
        // items and the last one the remainder: 1000 cents over 3 items gives 333, 333 and 334.
        const qint64 base = nf.tipo == 3 ? nf.partsCents : nf.cents;
        qint64 left = base;
        for (int i = 1; i <= items; ++i) {
            const qint64 part = i == items ? left : base / items;
            left -= part;
            notai.append({{"Filial", ctx.branch.filial},
                          {"Num_Nota", nf.numero},
                          {"Tipo_Nota", nf.tipo},
                          {"Cod_Clifor", nf.clifor},
                          {"Dt_Entrada", nf.entrada},
                          {"Num_Item", i},
                          {"Bo_Icms", amount(part)}});
        }
        if (!withReceivables || nf.anulada || nf.serie == QLatin1String("CUP"))
            return;

        // Cash (due on entry, "A") or one to three monthly instalments.
        const bool cash = ctx.rng.percent(15);
        // The cash draw comes first, and a cash invoice makes no draw for the instalment count.
        const int instalments = cash ? 1 : static_cast<int>(ctx.rng.range(1, 3));
        qint64 rest = nf.cents;
        for (int k = 1; k <= instalments; ++k) {
            // The same split as the items, so the instalments always sum to nf.cents: 1001 cents
            // in 2 instalments gives 500 and 501.
            const qint64 value = k == instalments ? rest : nf.cents / instalments;
            rest -= value;
            const int tdoc = ctx.rng.percent(10) ? docCheque : (ctx.rng.percent(25) ? docBoleto : docDuplicata);
            // Duplicata is the number padded to six digits, then the instalment: invoice 1001,
            // instalment 2 gives "001001/2". Instalment k falls due 30·k days after entry.
            duplicat.append({
                {"Filial", ctx.branch.filial},
                {"Sistema", duplSistema},
                {"Cod_Clifor", nf.clifor},
                {"Duplicata", QStringLiteral("%1/%2").arg(nf.numero, 6, 10, QLatin1Char('0')).arg(k)},
                {"Data_Ent", nf.entrada},
                {"Data_Ven", cash ? nf.entrada : nf.entrada.addDays(30 * k)},
                {"Tipo_Vcto", cash ? "A" : "P"},
                {"Valor", amount(value)},
                {"Cod_Histo", codHisto},
                {"Cod_Banco", static_cast<int>(ctx.rng.range(1, bankCount))},
                {"Cod_Contab", codContab},
                {"Contratant", 0},
                {"Contrato", QString()},
                {"Taxa_Cobr", 0.0},
                {"Nota", nf.numero},
                {"TDoc_Cod", tdoc},
                {"Vlr_AdVal", 0.0},
                {"Vlr_Cpmf", 0.0},
                {"Vlr_Desag", 0.0},
                {"Vlr_Iof", 0.0},
            });
        }
    }
};

}  // namespace

void writeInvoices(BranchContext& ctx)
{
    InvoiceWriter w(ctx);
    const QList<const Party*> customers = ctx.partiesOf(Party::Kind::Customer);
    const QList<const Party*> suppliers = ctx.partiesOf(Party::Kind::Supplier);
    const DemoChart& chart = ctx.chart;
    // Sales, service orders and returns all take numbers from this sequence, so each month uses
    // seven or eight consecutive numbers.
    int nextOwnNumber = 1001;
    int nextSupplierNumber = 500001;

    for (int month = 1; month <= 12; ++month) {
        for (int i = 0; i < 6; ++i) {
            InvoiceWriter::Invoice nf;
            nf.numero = nextOwnNumber++;
            nf.tipo = 1;
            nf.clifor = ctx.rng.pick(customers)->code;
            nf.entrada = randomWorkingDay(ctx.rng, demoYear, month);
            const int r = static_cast<int>(ctx.rng.range(0, 99));
            // Of the 100 values of r, 60 give resale, 20 own production, 15 out-of-state sales and
            // 5 shipments. Shipments (natRemessa) create no receivables.
            nf.natureza = r < 60   ? natVendaRevenda
                          : r < 80 ? natVendaProducao
                          : r < 95 ? natVendaForaEstado
                                   : natRemessa;
            nf.cents = ctx.rng.cents(5, 7);
            nf.serie = ctx.rng.percent(10) ? QStringLiteral("CUP") : QStringLiteral("1");
            nf.anulada = ctx.rng.percent(4);
            w.write(nf, nf.natureza != natRemessa, QStringLiteral("0"), histVenda, chart.code(Role::VendasPrazo));
        }
        for (int i = 0; i < 3; ++i) {
            InvoiceWriter::Invoice nf;
            // Purchases have their own numbering, Sistema "F" and Duplicat Sistema "1". The
            // account passed to write is consumption material or stock, depending on the same draw
            // that picks the natureza.
            nf.numero = nextSupplierNumber++;
            nf.tipo = 2;
            nf.clifor = ctx.rng.pick(suppliers)->code;
            nf.entrada = randomWorkingDay(ctx.rng, demoYear, month);
            const bool consumption = ctx.rng.percent(20);
            nf.natureza = consumption ? natCompraConsumo : natCompraRevenda;
            nf.cents = ctx.rng.cents(5, 7);
            nf.sistema = QStringLiteral("F");
            w.write(nf, true, QStringLiteral("1"), histCompra,
                    chart.code(consumption ? Role::MaterialConsumo : Role::Estoque));
        }
        // A service order: labour and parts.
        InvoiceWriter::Invoice os;
        os.numero = nextOwnNumber++;
        os.tipo = 3;
        os.clifor = ctx.rng.pick(customers)->code;
        os.entrada = randomWorkingDay(ctx.rng, demoYear, month);
        os.natureza = natServico;
        os.cents = ctx.rng.cents(5, 6);
        // The parts are 10 to 60 percent of the order total, truncated: 100000 cents with a draw
        // of 35 gives 35000.
        os.partsCents = os.cents * ctx.rng.range(10, 60) / 100;
        os.estHist = 75;
        w.write(os, true, QStringLiteral("0"), histVenda, chart.code(Role::Servicos));
        // A return from a customer every quarter.
        if (month % 3 == 0) {
            InvoiceWriter::Invoice dev;
            dev.numero = nextOwnNumber++;
            // A return is entered as tipo 2 under an own number and writes no Duplicat rows.
            dev.tipo = 2;
            dev.clifor = ctx.rng.pick(customers)->code;
            dev.entrada = randomWorkingDay(ctx.rng, demoYear, month);
            dev.natureza = natDevolucaoCliente;
            dev.cents = ctx.rng.cents(4, 5);
            w.write(dev, false, QString(), 0, 0);
        }
    }
}

}  // namespace demo
