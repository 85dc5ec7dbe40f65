// "Grava movimento caixa": one line per invoice on the cash account, its
// earlier cash lines replaced by a second run.

#include "postings/cash_movement_posting.h"

#include "invoice_posting_fixture.h"

#include <gtest/gtest.h>

namespace {

using postings::CashMovementFields;
using postings::CashMovementPosting;

// post defaults to account 10 and the single day day10. Each call builds a new
// CashMovementPosting, so only the database carries state from one run to the next.
struct CashMovementPostingTest : ::testing::Test, InvoicePostingFixture {
    postings::InvoicePostingResult post(qint64 account = 10, QDate from = day10, QDate to = day10)
    {
        return CashMovementPosting(session, ui, today).run(CashMovementFields{from, to, account});
    }
};

TEST_F(CashMovementPostingTest, APurchaseIsCreditedAndASaleDebitedAndASecondRunReplacesThem)
{
    // Each posted line reads date|account|side|value|history|document|customer. The document is
    // the six-digit zero-padded number, the type and the date joined by '*'.
    addInvoice({.number = 123, .type = 2, .customer = 700, .nature = 1102, .amount = 500.0, .system = "F"});
    addInvoice({.number = 124, .customer = 345, .nature = 5102, .amount = 80.25});

    // The same two lines after both runs, with linesReplaced 0 then 2, show that the second run
    // deletes the first run's lines instead of adding beside them.
    for (int run = 1; run <= 2; ++run) {
        const auto result = post();
        ASSERT_FALSE(result.refused);
        EXPECT_EQ(result.linesWritten, 2);
        EXPECT_EQ(result.batchesWritten, 1);
        EXPECT_EQ(result.linesReplaced, run == 1 ? 0 : 2);
        // The purchase (type 2, system "F") lands on side 1 and the sale on side 0. Both are on
        // the typed account 10.
        EXPECT_EQ(lines(5), (QStringList{"20250110|10|1|500|Vlr Nf. N. 000123 FORNECEDOR BETA|000123*2*20250110|700",
                                         "20250110|10|0|80.25|Vlr Nf. N. 000124 CLIENTE ALFA|000124*1*20250110|345"}))
            << "run " << run;
    }
    // Both invoices share one batch header numbered by the day, of type 5 and system "S".
    EXPECT_EQ(rows("Select Filial, Num_Lote, Tipo_Lote, Dt_Movim, Sistema from Lotectb"),
              QStringList{"1|20250110|5|2025-01-10|S"});
    // "distinct" returning a single row proves every line shares the cost centre, business,
    // year-month and posting date.
    EXPECT_EQ(rows("Select distinct Cod_CCusto, CodNegocio, Ano_Mes, Dt_Lancam from Loteictb"),
              QStringList{"0100000000|1|202501|2025-03-20"});
}

TEST_F(CashMovementPostingTest, InvoicesOutOfTheCashBookAreLeftOutAndFaultyOnesListed)
{
    addInvoice({.number = 1, .type = 3});                    // service order: not a cash movement
    addInvoice({.number = 2, .nature = 0});                  // no nature
    addInvoice({.number = 3, .nature = 5949});               // LivroCaixa "N"
    addInvoice({.number = 4, .nature = 9999});               // unregistered nature
    addInvoice({.number = 5, .nature = 9999, .amount = 7});  // told once
    addInvoice({.number = 6, .amount = 0.0});                // nothing to post
    addInvoice({.number = 7, .amount = 12.0});

    // Only invoice 7 becomes a line. Invoices 1 to 3 are left out without being listed.
    const auto result = post();
    EXPECT_EQ(lines(5), QStringList{"20250110|10|0|12|Vlr Nf. N. 000007 CLIENTE ALFA|000007*1*20250110|345"});
    // Two invoices carry the unregistered nature 9999, yet the message box is raised once.
    EXPECT_EQ(ui.messageTexts(), QStringList{"Natureza não cadastrada: 9999"});
    // skipped still lists both 9999 invoices, plus the zero-value one, in invoice order.
    EXPECT_EQ(result.skipped,
              (QStringList{"NF 000004*1 de 10/01/2025, cliente/fornecedor 345: natureza 9999 não cadastrada",
                           "NF 000005*1 de 10/01/2025, cliente/fornecedor 345: natureza 9999 não cadastrada",
                           "NF 000006*1 de 10/01/2025, cliente/fornecedor 345: valor da nota zero ou negativo"}));
}

TEST_F(CashMovementPostingTest, OnlyTheInvoicesOwnCashLinesAreReplaced)
{
    addInvoice({.number = 123});
    post();
    // A posting of another kind for the same invoice, and a cash line of another invoice.
    add("Loteictb", {{"Filial", 1},
                     {"Num_Lote", 20250110},
                     {"Tipo_Lote", 2},
                     {"Cod_Clifor", 345},
                     {"Documento", "000123*1*20250110"},
                     {"Dt_Movim", day10},
                     {"Cod_Reduz", 401}});
    // The type 2 line of the same invoice and the cash line of invoice 999 must survive. The third
    // line, whose document starts with a blank and has no date, still counts as invoice 123's.
    add("Loteictb", {{"Filial", 1},
                     {"Num_Lote", 20250110},
                     {"Tipo_Lote", 5},
                     {"Cod_Clifor", 345},
                     {"Documento", "000999*1*20250110"},
                     {"Dt_Movim", day10},
                     {"Cod_Reduz", 10}});
    // Blanks in a stored document do not hide it.
    add("Loteictb", {{"Filial", 1},
                     {"Num_Lote", 20250110},
                     {"Tipo_Lote", 5},
                     {"Cod_Clifor", 345},
                     {"Documento", " 000123*1"},
                     {"Dt_Movim", day10},
                     {"Cod_Reduz", 10}});

    EXPECT_EQ(post().linesReplaced, 2);
    EXPECT_EQ(rows("Select Tipo_Lote, Documento from Loteictb order by Tipo_Lote, Documento"),
              (QStringList{"2|000123*1*20250110", "5|000123*1*20250110", "5|000999*1*20250110"}));
}

TEST_F(CashMovementPostingTest, WithoutACashAccountOfTheBranchNothingIsWritten)
{
    addInvoice({});
    // Account 0, an account the branch lacks and a from date after the to date are each refused.
    // Each gives its own message, in that order.
    EXPECT_TRUE(post(0).refused);
    EXPECT_TRUE(post(999).refused);
    EXPECT_TRUE(post(10, day10, day10.addDays(-1)).refused);
    EXPECT_EQ(ui.messageTexts(),
              (QStringList{"Conta não informada (Conta): nada foi gravado.", "Conta nao cadastrada: 999 (Conta)",
                           "A data inicial é maior que a data final."}));
    // None of the three refused runs wrote a line.
    EXPECT_EQ(count("Select count(*) from Loteictb"), 0);
}

TEST(CashMovementDefaultDates, FromTheFirstOfTheMonthToTheEndOfTheMonthOfToday)
{
    const QList<std::tuple<QDate, QDate, QDate>> cases{
        {{2026, 12, 13}, {2026, 12, 1}, {2026, 12, 31}},
        {{2025, 1, 31}, {2025, 1, 1}, {2025, 2, 28}},  // 35 days ahead is in March
        {{2025, 1, 1}, {2025, 1, 1}, {2025, 1, 31}},
    };
    // Each tuple is today, the expected start and the expected end. today is streamed so a failing
    // case can be identified.
    for (const auto& [today, from, to] : cases)
        EXPECT_EQ(postings::cashMovementDefaultDates(today), std::pair(from, to)) << today.toString().toStdString();
}

}  // namespace
