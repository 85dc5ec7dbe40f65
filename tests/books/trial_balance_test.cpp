#include "books/trial_balance.h"

#include "database/engine_error.h"
#include "support/golden_file.h"
#include "trial_balance_fixture.h"

#include <gtest/gtest.h>

#include <functional>

using books::TrialBalance;
using books::TrialBalanceOrder;
using books::TrialBalanceParameters;

namespace {

TrialBalanceParameters standardParameters()
{
    TrialBalanceParameters p;
    p.firstMonth = "01/2025";
    p.lastMonth = "02/2025";
    p.title = "BALANCETE";
    p.date = "12/03/2025";
    return p;
}

reporting::ListingOutcome runTrialBalance(TrialBalanceFixture& f, const TrialBalanceParameters& p)
{
    f.expectEmission();
    return TrialBalance(*f.printer, f.ui).run(p);
}

// The figures of the period 01/2025 to 02/2025 (see addStandardFigures):
//                before (12/2024)   debits   credits   end (02/2025)
//   CAIXA          700,00 D         500,00   200,00    1.000,00 D
//   BANCO          300,00 D         200,00   250,00      250,00 D
//   CLIENTES       100,00 D          60,00               160,00 D
//   INATIVA (N)     40,00 D                               40,00 D
//   FORNECEDORES 1.000,00 C         250,00               750,00 C
//   RECEITA        140,00 C                  560,00      700,00 C
// so TOTAL GERAL is 1.010,00 debits and 1.010,00 credits, and the ATIVO
// group (without the "N" account) 1.100,00 D before and 1.410,00 D at the end.
struct GoldenCase {
    const char* golden;
    std::function<void(TrialBalanceParameters&)> change;
    int linesPerPage = 66;
};

class TrialBalanceGolden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(TrialBalanceGolden, PrintsTheLayoutOfTheMode)
{
    TrialBalanceFixture f(GetParam().linesPerPage);
    f.addStandardFigures();
    TrialBalanceParameters p = standardParameters();
    GetParam().change(p);
    const reporting::ListingOutcome outcome = runTrialBalance(f, p);
    EXPECT_TRUE(outcome.printed);
    EXPECT_TRUE(testing_support::matchesGoldenFile(
        f.printed(), QStringLiteral("books/golden/%1.txt").arg(QLatin1String(GetParam().golden))));
}

INSTANTIATE_TEST_SUITE_P(Modes, TrialBalanceGolden,
                         ::testing::Values(GoldenCase{"trial_balance_classification_previous",
                                                      [](TrialBalanceParameters& p) { p.previousBalance = true; }},
                                           // Without the balance before, the end balance is the period's net
                                           // movement; CLIENTES... all accounts have movement but INATIVA.
                                           GoldenCase{"trial_balance_classification_movement_only",
                                                      [](TrialBalanceParameters&) {}},
                                           // The code order still groups by level; the "N" account and the
                                           // account without figures are listed.
                                           GoldenCase{"trial_balance_code_all_accounts",
                                                      [](TrialBalanceParameters& p) {
                                                          p.order = TrialBalanceOrder::Code;
                                                          p.previousBalance = true;
                                                          p.zeroAccounts = true;
                                                          p.includeBalanceteN = true;
                                                      }},
                                           // By name: only the accounts marked "N", no groups; the grand end
                                           // balance adds the balance before: 40,00 D.
                                           GoldenCase{"trial_balance_name_order",
                                                      [](TrialBalanceParameters& p) {
                                                          p.order = TrialBalanceOrder::Name;
                                                          p.previousBalance = true;
                                                      }},
                                           // Dollars: a fifth of every amount, and the title says so.
                                           GoldenCase{"trial_balance_dollar",
                                                      [](TrialBalanceParameters& p) {
                                                          p.previousBalance = true;
                                                          p.dollar = true;
                                                          p.order = TrialBalanceOrder::ClassificationName;
                                                      }},
                                           // 16 lines a page: the ATIVO group runs over a page break.
                                           GoldenCase{"trial_balance_short_pages",
                                                      [](TrialBalanceParameters& p) {
                                                          p.previousBalance = true;
                                                          p.firstPage = 7;
                                                      },
                                                      16}));

}  // namespace

namespace {

// The printed line that contains `text`; empty when none does.
QByteArray lineWith(const TrialBalanceFixture& f, const QByteArray& text)
{
    for (const QList<QByteArray>& page : f.pages())
        for (const QByteArray& line : page)
            if (line.contains(text))
                return line;
    return {};
}

QByteArray accountLine(const char* code, const char* name, const char* before, const char* beforeMark,
                       const char* debits, const char* credits, const char* end, const char* endMark)
{
    return reportLine(132, {{9, code},
                            {17, name},
                            {54, QByteArray(before).rightJustified(17, ' ')},
                            {72, beforeMark},
                            {73, QByteArray(debits).rightJustified(17, ' ')},
                            {92, QByteArray(credits).rightJustified(17, ' ')},
                            {111, QByteArray(end).rightJustified(17, ' ')},
                            {129, endMark}});
}

TEST(TrialBalance, OneMonthPeriodReadsTheMonthBeforeAndTheMonthAndLeavesEqualSidesBlank)
{
    TrialBalanceFixture f;
    // CLIENTES gets a credit of 100,00 in 12/2024 too: before 02/2025 its
    // sides are equal (100,00 each).
    f.addEntry(QDate(2024, 12, 9), 8, 3, 100);
    f.addStandardFigures();
    TrialBalanceParameters p = standardParameters();
    p.firstMonth = p.lastMonth = "02/2025";
    p.previousBalance = true;
    runTrialBalance(f, p);

    // CAIXA: 01/2025 ends with D 1.500,00 and C 500,00 and February moves
    // nothing, so it is listed with both balances at 1.000,00 D.
    EXPECT_EQ(lineWith(f, "CAIXA GERAL"),
              accountLine("000001", "CAIXA GERAL", "1000,00", "D", "0,00", "0,00", "1000,00", "D"));
    EXPECT_EQ(lineWith(f, "CLIENTES DIVERSOS"),
              accountLine("000003", "CLIENTES DIVERSOS", "0,00", " ", "60,00", "0,00", "60,00", "D"));
    EXPECT_TRUE(lineWith(f, "BALANCETE DE: 02/2025 A 02/2025").startsWith("BALANCETE DE: 02/2025 A 02/2025"));
}

TEST(TrialBalance, BusinessFilterTakesOnlyThatBusinessesBalancesAndLines)
{
    TrialBalanceFixture f;
    f.addStandardFigures();
    TrialBalanceParameters p = standardParameters();
    p.previousBalance = true;
    p.business = 2;
    runTrialBalance(f, p);

    // Business 2 has only the 200,00 from CAIXA to BANCO of 01/2025.
    EXPECT_EQ(lineWith(f, "CAIXA GERAL"),
              accountLine("000001", "CAIXA GERAL", "0,00", " ", "0,00", "200,00", "200,00", "C"));
    EXPECT_EQ(lineWith(f, "BANCO DO BRASIL"),
              accountLine("000002", "BANCO DO BRASIL", "0,00", " ", "200,00", "0,00", "200,00", "D"));
    EXPECT_TRUE(lineWith(f, "CLIENTES DIVERSOS").isEmpty());
    EXPECT_EQ(lineWith(f, "TOTAL GERAL"), reportLine(132, {{17, "TOTAL GERAL"},
                                                           {73, QByteArray("200,00").rightJustified(17, ' ')},
                                                           {92, QByteArray("200,00").rightJustified(17, ' ')},
                                                           {111, QByteArray("0,00").rightJustified(17, ' ')}}));
}

TEST(TrialBalance, AccountWithoutBalanceteMarkCountsInTheTotalsButPrintsNoLineUnlessAsked)
{
    for (const bool includeN : {false, true}) {
        TrialBalanceFixture f;
        f.addAccount(6, "CONTA SEM MARCA", TrialBalanceFixture::levels("01.001.002.003.0000"), "");
        f.addEntry(QDate(2025, 2, 1), 6, 8, 15);
        f.addStandardFigures();
        TrialBalanceParameters p = standardParameters();
        p.includeBalanceteN = includeN;
        runTrialBalance(f, p);
        EXPECT_EQ(lineWith(f, "CONTA SEM MARCA").isEmpty(), !includeN);
        // CLIENTES 60,00 and the unmarked account's 15,00 (and, with the
        // box, nothing of CONTA INATIVA, which has no movement).
        EXPECT_TRUE(lineWith(f, "TOTAL CLIENTES").contains("75,00")) << lineWith(f, "TOTAL CLIENTES").constData();
    }
}

TEST(TrialBalance, RefusesAnEmptyTitleAndAMonthThatIsNoMonthBeforeAsking)
{
    TrialBalanceFixture f;
    TrialBalanceParameters p = standardParameters();
    p.title = "  ";
    EXPECT_FALSE(TrialBalance(*f.printer, f.ui).run(p).printed);
    EXPECT_TRUE(f.ui.hasMessage("Titulo do Relatorio tem que ser valido"));

    p = standardParameters();
    p.lastMonth = "13/2025";
    try {
        TrialBalance(*f.printer, f.ui).run(p);
        ADD_FAILURE() << "no conversion error";
    } catch (const db::EngineError& e) {
        EXPECT_EQ(e.message(), "'01/13/2025' is not a valid date");
    }
    EXPECT_EQ(f.printed(), "<missing>");
}

}  // namespace
