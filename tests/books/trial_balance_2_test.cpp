/*
 * Checks trial-balance models 2 and 3 against the fixture's standard figures and the work table
 * CON301 that they fill. standardParameters sets the period 01/2025 to 02/2025, with previous
 * balances, for either parameter type. The parameterised golden test varies model 2's options.
 * Further tests cover branch variant 10, preparation of a month for SPED, the balance still to be
 * depreciated in model 3, and a group whose accounts are all zero. The work-table tests hold a
 * WorkTableLease on CON301 from a second session: both models must then refuse to run, and a run
 * that fails must leave the table free.
 */
#include "books/trial_balance_2.h"
#include "books/trial_balance_3.h"
#include "reporting/work_table_lease.h"

#include "database/query.h"
#include "reporting/text_output.h"
#include "support/golden_file.h"
#include "support/query_rows.h"
#include "trial_balance_fixture.h"

#include <gtest/gtest.h>

#include <functional>

using books::TrialBalance2;
using books::TrialBalance2Parameters;
using books::TrialBalance3;
using books::WorkTrialBalanceParameters;
using reporting::WorkTableInUse;
using reporting::WorkTableLease;

namespace {

// Runs a raw statement on the company database, for fixture rows the helpers do not set, such as a
// cost centre's location or an account's useful life.
void execute(TrialBalanceFixture& f, const QString& statement)
{
    db::Query(f.company.db(), statement).exec();
}

// This works for any parameter struct that has these fields; here it is used with
// TrialBalance2Parameters and WorkTrialBalanceParameters.
template <typename Parameters>
Parameters standardParameters()
{
    Parameters p;
    p.firstMonth = "01/2025";
    p.lastMonth = "02/2025";
    p.title = "BALANCETE MODELO";
    p.date = "12/03/2025";
    p.previousBalance = true;
    return p;
}

// The figures are those of the model 1 tests (trial_balance_test.cpp): the
// balances before 01/2025 and the movements of 01/2025 and 02/2025 give
//   CAIXA 700,00 D  +500,00 -200,00 = 1.000,00 D   BANCO 300,00 D +200,00 -250,00 = 250,00 D
//   CLIENTES 100,00 D +60,00 = 160,00 D           CONTA INATIVA ("N") 40,00 D
//   FORNECEDORES 1.000,00 C +250,00 = 750,00 C    RECEITA 140,00 C -560,00 = 700,00 C
// RECEITA (level 1 "04") makes the result of the period: 0,00 debits and
// 560,00 credits. The grand balances before count CONTA INATIVA too:
// 1.140,00 D and 1.140,00 C.
struct Model2Case {
    const char* golden;
    // change edits the standard parameters before the run. golden names the expected file under
    // books/golden, without its ".txt".
    std::function<void(TrialBalance2Parameters&)> change;
};

class TrialBalance2Golden : public ::testing::TestWithParam<Model2Case> {};

TEST_P(TrialBalance2Golden, PrintsTheLayoutOfTheMode)
{
    TrialBalanceFixture f;
    f.addStandardFigures();
    f.addCostCentre(1, "10", "ADMINISTRACAO");
    // Gives cost centre 10 location 7 and attaches account 1 to it, so the location column in the
    // third case has a value to show.
    execute(f, "Update Centcust set Cod_Local = 7 where Cod_CCusto = '10'");
    execute(f, "Update Contas set Cod_CCusto = '10' where Cod_Reduz = 1");
    TrialBalance2Parameters p = standardParameters<TrialBalance2Parameters>();
    GetParam().change(p);
    f.expectEmission();
    // The run must report that it printed, and its output must then match the golden file of the
    // case.
    EXPECT_TRUE(TrialBalance2(*f.printer, f.ui).run(p).printed);
    EXPECT_TRUE(testing_support::matchesGoldenFile(
        f.printed(), QStringLiteral("books/golden/%1.txt").arg(QLatin1String(GetParam().golden))));
}

INSTANTIATE_TEST_SUITE_P(Modes, TrialBalance2Golden,
                         ::testing::Values(
                             // Each level-1 group on a page of its own.
                             Model2Case{"trial_balance_2_previous", [](TrialBalance2Parameters&) {}},
                             // Group rows only, one page.
                             Model2Case{"trial_balance_2_summary",
                                        [](TrialBalance2Parameters& p) {
                                            p.summaryOnly = true;
                                            p.newPagePerLevel1 = false;
                                        }},
                             // The location column, the auxiliary classification, the "N" account
                             // keyed under its level-4 group, and the movement alone.
                             Model2Case{"trial_balance_2_location_aux_n", [](TrialBalance2Parameters& p) {
                                            p.location = true;
                                            p.auxiliaryClassification = true;
                                            p.includeBalanceteN = true;
                                            p.zeroAccounts = true;
                                            // With previous balances off, only the movement of the
                                            // period is printed.
                                            p.previousBalance = false;
                                            p.newPagePerLevel1 = false;
                                        }}));

TEST(TrialBalance2, BranchVariantTenLeavesZeroBalancesBlank)
{
    TrialBalanceFixture f;
    f.addStandardFigures();
    f.session.branchVariant = 10;
    TrialBalance2Parameters p = standardParameters<TrialBalance2Parameters>();
    p.previousBalance = false;
    p.newPagePerLevel1 = false;
    f.expectEmission();
    TrialBalance2(*f.printer, f.ui).run(p);
    // CLIENTES moves 60,00 D: its current balance shows; RECEITA's debits
    // are 0,00 (an amount, not a balance) and stay.
    const QByteArray printed = f.printed();
    const QList<QByteArray> lines = printed.split('\n');
    bool sawReceita = false;
    for (const QByteArray& line : lines) {
        if (line.contains("RECEITA DE VENDAS")) {
            sawReceita = true;
            // The 16 bytes at offset 65 must be blank, while the debit amount at offset 83 still
            // shows "0,00". The credit side at offset 116 shows RECEITA's 560,00 C of the period.
            EXPECT_EQ(line.mid(65, 16).trimmed(), "") << line.constData();
            EXPECT_EQ(line.mid(83, 14).trimmed(), "0,00");
            EXPECT_EQ(line.mid(116, 16), "        560,00 C");
        }
    }
    // The flag makes the test fail if RECEITA DE VENDAS is not printed at all, instead of passing
    // with no line checked.
    EXPECT_TRUE(sawReceita);
}

TEST(TrialBalance2, PreparesTheMonthForSpedOnlyWhenFirstAndLastMonthAreTheSameMonth)
{
    TrialBalanceFixture f;
    f.addAccount(12, "", TrialBalanceFixture::levels("01.001.001.001.0000"));
    // Account 12 has an empty name and an entry of 5 in 02/2025, so the SPED preparation of that
    // month reports it as an account without a name.
    f.addEntry(QDate(2025, 2, 4), 12, 1, 5);
    f.addStandardFigures();

    TrialBalance2Parameters p = standardParameters<TrialBalance2Parameters>();
    p.prepareSped = true;
    f.expectEmission();
    // The period is 01/2025 to 02/2025, two different months, so the run prints but neither
    // creates Con301_02 nor shows the done message.
    EXPECT_TRUE(TrialBalance2(*f.printer, f.ui).run(p).printed);
    EXPECT_FALSE(f.company.db().tableExists("Con301_02"));
    EXPECT_FALSE(f.ui.hasMessage("Balancete preparado para o Sped!"));

    // Now the first and last months are both 02/2025, which is the only case in which the month is
    // prepared.
    p.firstMonth = "02/2025";
    f.expectEmission();
    TrialBalance2(*f.printer, f.ui).run(p);
    ASSERT_TRUE(f.company.db().tableExists("Con301_02"));
    const QString rows = "Select Classifica, Cod_Reduz, Nome, Sld_AntD, Sld_AntC, Mov_Debito, Mov_Credit from %1 "
                         "order by Classifica";
    // The prepared table must hold the same rows as CON301 for these columns, in the same
    // Classifica order.
    EXPECT_EQ(testing_support::queryRows(f.company.db(), rows.arg("Con301_02")),
              testing_support::queryRows(f.company.db(), rows.arg("CON301")));
    // Keyed for SPED: the levels and the reduced code, no name.
    EXPECT_EQ(testing_support::queryRows(f.company.db(), "Select Classifica from Con301_02 where Cod_Reduz = 1"),
              QStringList{QStringLiteral("01001001001") + QString(22, QLatin1Char('0')) + "000001"});
    EXPECT_TRUE(f.ui.hasMessage("Foram encontradas contas sem nome para o mes 02/2025 : \r\r12\r\r"
                                "Favor corrigi-las antes de gerar o Sped"));
    // The done message must be the last one shown, after the warning that lists the nameless
    // account 12.
    EXPECT_EQ(f.ui.lastMessage().text, "Balancete preparado para o Sped!");
}

TEST(TrialBalance3, PrintsTheBalanceStillToBeDepreciatedOfFixedAssets)
{
    TrialBalanceFixture f;
    // VEICULOS (useful life 60) bought for 1.000,00 and depreciated by
    // 200,00 in 12/2024 (against RECEITA, to keep the chart small): 800,00
    // still to depreciate in 03/2025, today's month of the fixture's clock.
    f.addAccount(20, "VEICULOS", TrialBalanceFixture::levels("01.001.001.001.0000"));
    f.addAccount(21, "DEPRECIACAO ACUMULADA", TrialBalanceFixture::levels("01.001.001.001.0000"));
    // VidaUtil 60 and ContraP 21 link VEICULOS to DEPRECIACAO ACUMULADA as its counterpart
    // account.
    execute(f, "Update Contas set VidaUtil = 60, ContraP = 21 where Cod_Reduz = 20");
    f.addEntry(QDate(2024, 12, 1), 20, 7, 1000);
    f.addEntry(QDate(2024, 12, 2), 8, 21, 200);
    f.addStandardFigures();
    // Model 3 reads the balances of 03/2025, so that month must be updated after the figures are
    // added.
    f.updateBalances("202503", "202503");

    WorkTrialBalanceParameters p = standardParameters<WorkTrialBalanceParameters>();
    p.firstPage = 3;
    f.expectEmission();
    EXPECT_TRUE(TrialBalance3(*f.printer, f.ui).run(p).printed);
    EXPECT_TRUE(testing_support::matchesGoldenFile(f.printed(), "books/golden/trial_balance_3.txt"));
}

TEST(TrialBalanceWorkTable, AnotherWorkstationRunningTheReportIsToldAndPrintsNothing)
{
    TrialBalanceFixture f;
    f.addStandardFigures();
    const TrialBalance2Parameters p = standardParameters<TrialBalance2Parameters>();
    {
        // The other session holds the lease on CON301 only inside this block, and while it is held
        // both models must throw WorkTableInUse.
        const std::unique_ptr<db::Database> other = f.company.openAnotherSession();
        WorkTableLease held(*other, "CON301");
        f.expectEmission();
        EXPECT_THROW(TrialBalance2(*f.printer, f.ui).run(p), WorkTableInUse);
        f.expectEmission();
        EXPECT_THROW(TrialBalance3(*f.printer, f.ui).run(p), WorkTableInUse);
        // "<missing>" is what f.printed() gives here when neither refused run has written any
        // output.
        EXPECT_EQ(f.printed(), "<missing>");
        EXPECT_EQ(WorkTableInUse().message(), "Relatório em uso por outra estação.");
    }
    // Released with the other workstation's run: this one prints.
    f.expectEmission();
    // Leaving the block destroyed held, which released CON301, so this run prints.
    EXPECT_TRUE(TrialBalance2(*f.printer, f.ui).run(p).printed);
}

TEST(TrialBalanceWorkTable, ARunThatFailsReleasesTheTable)
{
    TrialBalanceFixture f;
    f.addStandardFigures();
    // Both the printer name and the output name point into a folder that does not exist, so the
    // run fails with OutputError.
    f.printer->settings().printerName = f.printer->settings().outputName = "/nonexistent/folder/out.txt";
    f.expectEmission();
    EXPECT_THROW(TrialBalance2(*f.printer, f.ui).run(standardParameters<TrialBalance2Parameters>()),
                 reporting::OutputError);
    const std::unique_ptr<db::Database> other = f.company.openAnotherSession();
    // Another session can take the lease without throwing, which shows the failed run left CON301
    // free.
    EXPECT_NO_THROW(WorkTableLease(*other, "CON301"));
}

}  // namespace

namespace {

TEST(TrialBalance2, AGroupWhoseAccountsAreAllZeroIsARowButPrintsOnlyWithZeroAccounts)
{
    // Each pass builds a fresh fixture, so the two runs share no CON301 rows or printed output.
    for (const bool zeroAccounts : {false, true}) {
        TrialBalanceFixture f;
        f.addLevel(4, "020", "EMPRESTIMOS");
        // The EMPRESTIMOS group gets one account and no entries, so every figure of that group is
        // zero.
        f.addAccount(30, "EMPRESTIMO BANCARIO", TrialBalanceFixture::levels("02.003.009.020.0000"));
        f.addStandardFigures();
        TrialBalance2Parameters p = standardParameters<TrialBalance2Parameters>();
        p.zeroAccounts = zeroAccounts;
        f.expectEmission();
        TrialBalance2(*f.printer, f.ui).run(p);
        // In both passes the group is a CON301 row with zero movements; only whether it is printed
        // depends on zeroAccounts.
        EXPECT_EQ(testing_support::queryRows(f.company.db(), "Select Nome, Mov_Debito, Mov_Credit from CON301 "
                                                             "where Classifica = '02003009020'"),
                  QStringList{"   EMPRESTIMOS|0|0"});
        EXPECT_EQ(f.printed().contains("EMPRESTIMOS"), zeroAccounts);
    }
}

}  // namespace
