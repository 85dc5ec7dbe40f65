#include "books/general_ledger.h"

#include "books/book_text.h"

#include "database/engine_error.h"
#include "general_ledger_fixture.h"
#include "support/golden_file.h"

#include <gtest/gtest.h>

#include <limits>

using books::GeneralLedger;
using books::GeneralLedgerParameters;

namespace {

GeneralLedgerParameters period(const QString& from = "01/2025", const QString& to = "02/2025")
{
    GeneralLedgerParameters p;
    p.fromMonth = from;
    p.toMonth = to;
    return p;
}

reporting::ListingOutcome printLedger(BooksFixture& f, const GeneralLedgerParameters& p)
{
    f.expectEmission();
    return GeneralLedger(*f.printer).run(p);
}

// The reduced codes of the account lines of a text (column 23).
QList<int> accountCodes(const QList<QList<QByteArray>>& pages)
{
    QList<int> codes;
    for (const QList<QByteArray>& page : pages)
        for (const QByteArray& line : page)
            if (line.size() > 30 && line.mid(0, 3) != "CLA" && line.mid(2, 1) == "." && line.mid(6, 1) == ".")
                codes << line.mid(22, 6).toInt();
    return codes;
}

// Balances: CAIXA starts at 500,00 D (Slcon of 12/2024), takes D 1.000,00
// and C 300,00 on 02/01 (1.500,00 D, 1.200,00 D), D 200,00 on 03/02 (the
// history "RECEBIMENTO DO CLIENTE" of a row without amount on the line
// before) and D 40,00 on 20/02: 1.440,00 D, a movement of 1.240,00 against
// 300,00, 940,00 A DEBITO. BANCO prints the three credits of cheque 123 as
// one line of 175,00 (300,00 D - 175,00 = 125,00 D). CLIENTES has 700,00 D
// before and one credit of 200,00. FORNECEDORES 175,00 D on 15/01 after
// 90,00 D of business 7. RECEITA 1.040,00 C.
TEST(GeneralLedger, PeriodOfTwoMonthsEndsEachAccountWithItsMovementBlock)
{
    BooksFixture f;
    f.addBookEntries();
    const reporting::ListingOutcome outcome = printLedger(f, period());
    EXPECT_TRUE(outcome.printed);
    EXPECT_EQ(outcome.pages, 1);
    EXPECT_TRUE(testing_support::matchesGoldenFile(f.printed(), "books/golden/general_ledger_period.txt"));
}

// Daily and monthly lines. 26 lines a page: a page breaks inside CAIXA and
// starts with "SALDO DA PAGINA ANTERIOR" (its page sums: the balance before
// plus the rows since the last month block) without repeating the account
// line; the last page starts without a carried balance (its account had no
// balance before) and repeats the account line.
TEST(GeneralLedger, DailyAndMonthlyTotalsAcrossPages)
{
    BooksFixture f(26);
    f.addBookEntries();
    GeneralLedgerParameters p = period();
    p.dailyTotals = true;
    const reporting::ListingOutcome outcome = printLedger(f, p);
    EXPECT_GT(outcome.pages, 1);
    EXPECT_TRUE(testing_support::matchesGoldenFile(f.printed(), "books/golden/general_ledger_daily_totals.txt"));
}

// 34 lines a page with daily totals: page 2 starts with the balance
// carried from page 1 and goes on with CAIXA without its account line;
// page 3 starts in RECEITA right after its January month block (which set
// its page sums to zero): no carried balance, so the account line comes
// again, without "SALDO ANTERIOR".
TEST(GeneralLedger, APageWithoutCarriedBalanceRepeatsTheAccountLine)
{
    BooksFixture f(34);
    f.addBookEntries();
    GeneralLedgerParameters p = period();
    p.dailyTotals = true;
    printLedger(f, p);
    const QList<QList<QByteArray>> pages = f.pages();
    ASSERT_EQ(pages.size(), 3);
    EXPECT_TRUE(pages[1][7].startsWith("           SALDO DA PAGINA ANTERIOR: "));
    EXPECT_FALSE(pages[1][8].startsWith("01.001"));
    EXPECT_EQ(pages[2][7], reportLine(132, {{1, "03.001.001.001.0001"}, {23, "000005"}, {30, "RECEITA DE VENDAS"}}));
    EXPECT_TRUE(pages[2][8].startsWith("20/02 000012-1 VENDA A VISTA NF 12"));
}

// One month in dollars, totals only: the dollar amounts of batch 1 (200,00)
// and no item lines; the title names the month.
TEST(GeneralLedger, SummaryInDollarsOfOneMonth)
{
    BooksFixture f;
    f.addBookEntries();
    GeneralLedgerParameters p = period("01/2025", "01/2025");
    p.dollar = true;
    p.summaryOnly = true;
    p.dailyTotals = true;
    printLedger(f, p);
    EXPECT_TRUE(testing_support::matchesGoldenFile(f.printed(), "books/golden/general_ledger_summary_dollar.txt"));
}

// "CAIXA ..." prints ENTRADA/SAIDA, ENTRADAS/SAIDAS and no D/C marks.
TEST(GeneralLedger, TitleBeginningWithCaixaPrintsTheCashBookForm)
{
    BooksFixture f;
    f.addBookEntries();
    GeneralLedgerParameters p = period();
    p.title = "CAIXA GERAL";
    p.accounts.order = chart::ChartListingOrder::Code;
    p.accounts.codeFrom = 1;
    p.accounts.codeTo = 2;
    printLedger(f, p);
    EXPECT_TRUE(testing_support::matchesGoldenFile(f.printed(), "books/golden/general_ledger_cash_form.txt"));
}

TEST(GeneralLedger, RangesAndFiltersChooseTheAccountsAndRows)
{
    struct Case {
        const char* name;
        std::function<void(GeneralLedgerParameters&)> set;
        QList<int> accounts;
        int rows;
    };
    const QList<Case> cases{
        {"everything", [](GeneralLedgerParameters&) {}, {1, 2, 3, 4, 5}, 10},
        // Batch 12 left out: RECEITA and CAIXA keep their other rows.
        {"batches 1 to 10",
         [](GeneralLedgerParameters& p) {
             p.batchFrom = 1;
             p.batchTo = 10;
         },
         {1, 2, 3, 4, 5},
         8},
        // CLIENTES has only rows of batch 4: it prints nothing, although it
        // has a balance.
        {"batches 1 to 3", [](GeneralLedgerParameters& p) { p.batchTo = 3; }, {1, 2, 4, 5}, 6},
        {"batch type 2", [](GeneralLedgerParameters& p) { p.batchType = 2; }, {2, 4}, 2},
        {"business 7", [](GeneralLedgerParameters& p) { p.business = 7; }, {4}, 1},
        {"codes 2 to 3",
         [](GeneralLedgerParameters& p) {
             p.accounts.order = chart::ChartListingOrder::Code;
             p.accounts.codeFrom = 2;
             p.accounts.codeTo = 3;
         },
         {2, 3},
         3},
        // By name from "C": CAIXA, CLIENTES, FORNECEDORES, RECEITA; the
        // classification range keeps group 01.
        {"names in group 01",
         [](GeneralLedgerParameters& p) {
             p.accounts.order = chart::ChartListingOrder::Name;
             p.accounts.nameFrom = "C";
             p.accounts.classificationTo = {"01", "999", "999", "999", "9999", "999999", "999999", "999999", "999999"};
         },
         {1, 3},
         5},
        {"classification 02 to 03",
         [](GeneralLedgerParameters& p) {
             p.accounts.classificationFrom = {"02"};
             p.accounts.classificationTo = {"03", "999", "999", "999", "9999", "999999", "999999", "999999", "999999"};
         },
         {4, 5},
         3},
        {"one month", [](GeneralLedgerParameters& p) { p.toMonth = "01/2025"; }, {1, 2, 4, 5}, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BooksFixture f;
        f.addBookEntries();
        GeneralLedgerParameters p = period();
        c.set(p);
        const reporting::ListingOutcome outcome = printLedger(f, p);
        EXPECT_EQ(accountCodes(f.pages()), c.accounts);
        EXPECT_EQ(outcome.lines, c.rows);
    }
}

// "Pagina Inicial" 1 and "Imprimir apartir da pág." 3: pages 1 and 2 are
// composed and dropped; the first page sent is page 3, without the carried
// balance line of the page before (it is the first page sent); the pages
// after it are those of the whole run.
TEST(GeneralLedger, PagesBeforeTheFirstPrintedPageAreDropped)
{
    BooksFixture all(14);
    all.addBookEntries();
    const int composed = printLedger(all, period()).pages;
    ASSERT_GE(composed, 4);

    BooksFixture f(14);
    f.addBookEntries();
    GeneralLedgerParameters p = period();
    p.printFromPage = 3;
    EXPECT_EQ(printLedger(f, p).pages, composed);
    const QList<QList<QByteArray>> pages = f.pages();
    ASSERT_EQ(pages.size(), composed - 2);
    EXPECT_TRUE(pages[0][2].contains("FOLHA:3"));
    EXPECT_TRUE(all.pages()[2][7].contains("SALDO DA PAGINA ANTERIOR"));
    EXPECT_EQ(pages[0][7].trimmed(), "");
    EXPECT_EQ(all.pages()[3], pages[1]);
}

TEST(GeneralLedger, RefusesAnEmptyTitleAndAMonthThatIsNoDateBeforeAnyOutput)
{
    BooksFixture f;
    f.addBookEntries();
    GeneralLedgerParameters p = period();
    p.title.clear();
    try {
        GeneralLedger(*f.printer).run(p);
        FAIL() << "printed without a title";
    } catch (const AppError& e) {
        EXPECT_EQ(e.message(), books::emptyLedgerTitleText);
    }
    EXPECT_THROW(GeneralLedger(*f.printer).run(period("13/2025", "02/2025")), db::EngineError);
    EXPECT_EQ(f.printed(), QByteArray("<missing>"));
    EXPECT_TRUE(f.ui.messages().empty());
}

}  // namespace

namespace {

// The books build their amounts without the general formatter: the same
// text as "%17.2n" for every kind of amount, and "%6.6d" for codes.
TEST(GeneralLedger, AmountsAndCodesPrintAsTheReportFormats)
{
    const QList<qint64> units{0,
                              1,
                              49,
                              50,
                              -50,
                              -49,
                              12345,
                              -12345,
                              999950,
                              10000000,
                              -123456789,
                              1234567891234,
                              99999949,
                              -99999950,
                              100000000000000,
                              std::numeric_limits<qint64>::max(),
                              std::numeric_limits<qint64>::min() + 1};
    for (qint64 u : units) {
        SCOPED_TRACE(u);
        const Money amount = Money::fromUnits(u);
        EXPECT_EQ(books::amount17(amount), textFormat(QStringLiteral("%17.2n"), {amount}));
    }
    for (qint64 code : {0LL, 7LL, 123456LL, 1234567LL, -5LL})
        EXPECT_EQ(books::zeroPadded(code, 6), textFormat(QStringLiteral("%6.6d"), {code}));
    EXPECT_EQ(books::zeroPadded(12, 1), "12");
}

}  // namespace
