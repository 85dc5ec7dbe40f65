#include "books/trial_balance_12.h"

#include "support/golden_file.h"
#include "trial_balance_fixture.h"

#include <QFile>

#include <gtest/gtest.h>

using books::TwelveMonthParameters;
using books::TwelveMonthTrialBalance;

namespace {

// A period of fourteen months from 03/2024: the columns stop after the
// twelfth, 02/2025, so the entry of 03/2025 is left out. The standard
// figures give, by month (credits minus debits, see the fixture):
//   12/2024  CAIXA 700,00 D, BANCO 300,00 D, CLIENTES 100,00 D,
//            CONTA INATIVA 40,00 D, FORNECEDORES 1.000,00 C, RECEITA 140,00 C
//   01/2025  CAIXA 300,00 D (500,00 in, 200,00 out), BANCO 200,00 D, RECEITA 500,00 C
//   02/2025  FORNECEDORES 250,00 D, BANCO 250,00 C, CLIENTES 60,00 D, RECEITA 60,00 C
// and every month's result (all accounts) is 0,00.
TwelveMonthParameters longPeriod()
{
    TwelveMonthParameters p;
    p.firstMonth = "03/2024";
    p.lastMonth = "04/2025";
    p.revenueClassification = "04.001.001.001";
    return p;
}

TEST(TwelveMonthTrialBalance, FillsTwelveColumnsFromTheFirstMonthOfALongerPeriod)
{
    TrialBalanceFixture f;
    f.addEntry(QDate(2025, 3, 1), 1, 8, 999);
    f.addStandardFigures();
    f.expectEmission();
    const reporting::ListingOutcome outcome = TwelveMonthTrialBalance(*f.printer, f.ui).run(longPeriod());
    EXPECT_TRUE(outcome.printed);
    EXPECT_EQ(outcome.lines, 6);
    EXPECT_TRUE(testing_support::matchesGoldenFile(f.printed(), "books/golden/trial_balance_12_printed.txt"));
}

TEST(TwelveMonthTrialBalance, OnScreenAddsTheAccumulatedBalanceAndItsShareOfTheGrossRevenue)
{
    TrialBalanceFixture f;
    f.addStandardFigures();
    f.printer->settings().target = reporting::PrintTarget::View;
    f.session.printing.printFileDirectory = f.home.path();
    f.expectEmission();
    TwelveMonthParameters p = longPeriod();
    p.firstMonth = "12/2024";
    p.lastMonth = "02/2025";
    TwelveMonthTrialBalance(*f.printer, f.ui).run(p);
    // Gross revenue: the RECEITAS .. CAIXA group, 700,00 C; CLIENTES
    // (160,00 D) is 22,86% of it, RECEITA 100,00%. The year's result is 0,00
    // credits over debits: "LUCRO:".
    QFile spool(f.printer->settings().outputName);
    ASSERT_TRUE(spool.open(QIODevice::ReadOnly));
    EXPECT_TRUE(testing_support::matchesGoldenFile(spool.readAll(), "books/golden/trial_balance_12_screen.txt"));
}

}  // namespace
