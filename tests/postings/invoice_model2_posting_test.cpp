// Invoices model 2: the account of the box the nature and the cash or term
// sale choose, against the customer's or supplier's own account, in day
// batches of type 2 marked "XX"; a second run replaces the first.

#include "postings/invoice_model2_posting.h"

#include "database/query.h"

#include "invoice_posting_fixture.h"

#include <gtest/gtest.h>

namespace {

using postings::InvoiceModel2Fields;
using postings::InvoiceModel2Posting;
using postings::Model2Box;

// Resale and sales share accounts 401/402. Boxes not set here, such as the customer returns box,
// keep their default. The period runs from day10 to five days later.
struct InvoiceModel2PostingTest : ::testing::Test, InvoicePostingFixture {
    InvoiceModel2PostingTest()
    {
        fields.from = day10;
        fields.to = day10.addDays(5);
        fields.box(Model2Box::ResaleCash) = 401;
        fields.box(Model2Box::ResaleTerm) = 402;
        fields.box(Model2Box::SalesCash) = 401;
        fields.box(Model2Box::SalesTerm) = 402;
        fields.box(Model2Box::LabourCash) = 501;
        fields.box(Model2Box::LabourTerm) = 502;
        fields.box(Model2Box::Entries1102Cash) = 601;
        fields.box(Model2Box::Entries1102Term) = 602;
    }
    // A new posting object per call, so runs share only the database.
    postings::InvoicePostingResult post() { return InvoiceModel2Posting(session, ui, today).run(fields); }
    InvoiceModel2Fields fields;
};

TEST_F(InvoiceModel2PostingTest, ATermResaleCreditsTheTermBoxAndDebitsTheCustomerAndASecondRunReplacesIt)
{
    const Invoice sale{.number = 123, .nature = 5102, .amount = 500.0};
    addInvoice(sale);
    addInstalment(sale, 1, day10.addDays(30), "P", 500.0);
    // The 15 digits split by level widths 2, 3, 3, 3 and 4 into 02|003|004|005|0006, the levels of
    // the created account 345.
    fields.classification = "020030040050006";

    for (int run = 1; run <= 2; ++run) {
        const auto result = post();
        EXPECT_EQ(result.linesReplaced, run == 1 ? 0 : 2);
        // The term box 402 is credited and the customer debited. The document here carries the
        // entry date as its third part.
        EXPECT_EQ(lines(2), (QStringList{"20250110|402|1|500|NF.NUMERO: 123 CLIENTE ALFA|000123*1*20250110|345",
                                         "20250110|345|0|500|NF.NUMERO: 123|000123*1*20250110|345"}));
    }
    // Without chosen businesses a type 1 invoice gets business 3. Every line is marked "XX".
    EXPECT_EQ(rows("Select distinct Marcacao, CodNegocio, Ano_Mes from Loteictb"), QStringList{"XX|3|202501"});
    EXPECT_EQ(rows("Select Nome, Balancete, Nivel1, Nivel2, Nivel3, Nivel4, Nivel5 from Contas where Cod_Reduz = 345"),
              QStringList{"CLIENTE ALFA|N|02|003|004|005|0006"});
}

TEST_F(InvoiceModel2PostingTest, TheBoxFollowsTheNatureAndTheDueDates)
{
    struct Case {
        Invoice invoice;
        // One tuple per instalment, numbered from 1 in list order, each worth 100.
        QList<std::tuple<int, QString, QString>> instalments;  // days after entry, Tipo_Vcto, Sistema
        QString expected;                                      // box account and side of line 1
    };
    const QList<Case> cases{
        {{.number = 1, .nature = 5102}, {}, "401|1"},                               // no receivable: cash
        {{.number = 2, .nature = 5102}, {{0, "P", "0"}}, "402|1"},                  // due at once, term kind
        {{.number = 3, .nature = 5102}, {{30, "P", "0"}, {0, "A", "0"}}, "401|1"},  // the last one decides
        {{.number = 4, .nature = 5101}, {{30, "P", "0"}}, "402|1"},                 // sales row
        {{.number = 5, .nature = 5933}, {{0, "A", "0"}}, "501|1"},                  // labour row
        {{.number = 6, .nature = 6122}, {}, "401|1"},                               // sales box without variant 21
        {{.number = 7, .customer = 700, .nature = 1102, .system = "F"},
         {{20, "P", "1"}},
         "602|0"},  // payable due later
        {{.number = 8, .customer = 700, .nature = 1102, .system = "F"}, {}, "601|0"},
    };
    for (const Case& c : cases) {
        addInvoice(c.invoice);
        for (int k = 0; k < c.instalments.size(); ++k) {
            const auto& [days, kind, system] = c.instalments[k];
            addInstalment(c.invoice, k + 1, day10.addDays(days), kind, 100.0, 1, system);
        }
    }
    // One run posts all the cases together. Each case is then picked out by its own document.
    post();
    for (const Case& c : cases)
        EXPECT_EQ(rows(QStringLiteral("Select Cod_Reduz, D_C from Loteictb where Documento like '%1*%' "
                                      "order by Autoincremento")
                           .arg(c.invoice.number, 6, 10, QLatin1Char('0')))
                      .value(0),
                  c.expected)
            << "invoice " << c.invoice.number;
}

TEST_F(InvoiceModel2PostingTest, CouponsCancelledInvoicesAndCustomer30000GiveNothing)
{
    // Customer 30000 is registered, so its invoice is dropped for the customer code itself, not
    // for being unknown.
    add("Clifor", {{"Filial", 1}, {"Cod_Clifor", 30000}, {"Nome", "CONSUMIDOR"}});
    addInvoice({.number = 1, .series = "CUP"});
    addInvoice({.number = 2, .cancelled = true});
    addInvoice({.number = 3, .customer = 30000});
    addInvoice({.number = 4, .nature = 5910});  // no row of the boxes takes it
    addInvoice({.number = 5, .nature = 5202});  // returns to suppliers: its box is empty
    const auto result = post();
    // Nothing is posted. Only the nature without a row is listed as skipped; coupons, the
    // cancelled invoice, customer 30000 and the empty returns box are left out silently.
    EXPECT_EQ(count("Select count(*) from Loteictb"), 0);
    EXPECT_EQ(result.skipped,
              QStringList{"NF 000004*1 de 10/01/2025, cliente/fornecedor 345: natureza 5910 sem conta neste modelo"});
    EXPECT_EQ(result.withoutAccountBox, 1);
}

TEST_F(InvoiceModel2PostingTest, TheRerunDeletesTheLinesOfInvoicesNoLongerPostedAndKeepsOtherMarks)
{
    addInvoice({.number = 1});
    addInvoice({.number = 2, .entry = day10.addDays(1)});
    post();
    // A line of the day 11 batch under another mark, "OO", stands in the way of the rerun.
    add("Loteictb", {{"Filial", 1},
                     {"Num_Lote", 20250111},
                     {"Tipo_Lote", 2},
                     {"Marcacao", "OO"},
                     {"Dt_Movim", day10.addDays(1)},
                     {"Cod_Reduz", 401}});
    // Invoice 2 is cancelled after the first run, through a named bind.
    db::Query cancel(company.db(), "Update Notas set Anulada = :Sim where Num_Nota = 2");
    cancel.bind("Sim", true);
    cancel.exec();

    const auto result = post();
    // 4 replaced = both invoices' two lines each, including those of the now-cancelled invoice 2.
    EXPECT_EQ(result.linesReplaced, 4);
    // Day 11 keeps only the "OO" line, since the rerun removes only "XX" lines.
    EXPECT_EQ(rows("Select Num_Lote, Marcacao, count(*) from Loteictb group by Num_Lote, Marcacao "
                   "order by Num_Lote, Marcacao"),
              (QStringList{"20250110|XX|2", "20250111|OO|1"}));
}

TEST_F(InvoiceModel2PostingTest, TheChosenBusinessesAreWrittenAndBothAreReplaced)
{
    add("Negocio", {{"Filial", 1}, {"CodNegocio", 5}, {"Descricao", "LOJA"}});
    add("Negocio", {{"Filial", 1}, {"CodNegocio", 6}, {"Descricao", "OFICINA"}});
    addInvoice({.number = 1});
    addInvoice({.number = 2, .type = 3, .nature = 5933});
    post();
    // Unset, type 1 invoices get business 3 and type 3 invoices get 88.
    EXPECT_EQ(rows("Select distinct Documento, CodNegocio from Loteictb order by Documento"),
              (QStringList{"000001*1*20250110|3", "000002*3*20250110|88"}));

    // businessTypes12 applies to type 1 and businessTypes38 to type 3, as the rows below show.
    fields.businessTypes12 = 5;
    fields.businessTypes38 = 6;
    post();
    EXPECT_EQ(
        rows("Select Documento, CodNegocio from Loteictb order by Documento, D_C"),
        (QStringList{"000001*1*20250110|5", "000001*1*20250110|5", "000002*3*20250110|6", "000002*3*20250110|6"}));
    // Both businesses are replaced by the next run, not only lines of one.
    const auto result = post();
    // The run after the business change still replaces all four lines, across both businesses, so
    // the total stays at 4.
    EXPECT_EQ(result.linesReplaced, 4);
    EXPECT_EQ(count("Select count(*) from Loteictb"), 4);
}

TEST_F(InvoiceModel2PostingTest, ABoxWhoseAccountTheBranchLacksRefusesTheRun)
{
    addInvoice({});
    fields.box(Model2Box::CustomerReturns) = 999;
    EXPECT_TRUE(post().refused);
    // The message names the box the unregistered account was typed into.
    EXPECT_TRUE(ui.hasMessage("Conta nao cadastrada: 999 (Devol. (1201) de clientes)"));
    fields.box(Model2Box::CustomerReturns) = 0;
    // With the box cleared, the classification "12" alone also refuses the run. Neither attempt
    // writes a line.
    fields.classification = "12";
    EXPECT_TRUE(post().refused);
    EXPECT_EQ(count("Select count(*) from Loteictb"), 0);
}

TEST(InvoiceModel2Accounts, EveryRowTakesItsNatures)
{
    using B = Model2Box;
    // Each tuple is nature, term sale, variant and expected box. 5122 on term goes to labour only
    // with variant 21; 5131 and the entry nature 1102 have no output box.
    const QList<std::tuple<qint64, bool, int, std::optional<B>>> output{
        {5120, false, 0, B::LabourCash},    {6130, true, 0, B::LabourTerm},  {6933, false, 0, B::LabourCash},
        {5122, true, 21, B::LabourTerm},    {5122, true, 0, B::SalesTerm},   {611, false, 0, B::SalesCash},
        {6118, true, 0, B::SalesTerm},      {5405, false, 0, B::ResaleCash}, {6922, true, 0, B::ResaleTerm},
        {632, true, 0, B::SupplierReturns}, {5131, false, 0, std::nullopt},  {1102, false, 0, std::nullopt},
    };
    for (const auto& [nature, term, variant, box] : output)
        EXPECT_EQ(postings::model2OutputBox(nature, term, variant), box) << nature;
    // Each tuple is nature, term, supplier and expected box. 1556 maps to consumption only on term
    // with a supplier, and the output nature 5102 has no entry box.
    const QList<std::tuple<qint64, bool, bool, std::optional<B>>> entry{
        {311, false, false, B::Entries1101Cash}, {3101, true, false, B::Entries1101Term},
        {212, true, true, B::Entries1102Term},   {2202, true, false, B::CustomerReturns},
        {1556, true, true, B::ConsumptionTerm},  {1556, false, false, std::nullopt},
        {5102, false, false, std::nullopt},
    };
    for (const auto& [nature, term, supplier, box] : entry)
        EXPECT_EQ(postings::model2EntryBox(nature, term, supplier), box) << nature;
}

}  // namespace
