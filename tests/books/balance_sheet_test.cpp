#include "books/balance_sheet.h"
#include "books/balance_sheet_page.h"
#include "reporting/work_table_lease.h"

#include "database/query.h"
#include "support/golden_file.h"
#include "support/query_rows.h"
#include "trial_balance_fixture.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>

using books::BalanceSheet;
using books::BalanceSheetParameters;

namespace {

// The trial balance fixture with descriptions for levels 6 to 8, so that
// every account rolls up through eight named groups, and CONTA INATIVA
// kept out of the sheet.
struct BalanceSheetFixture : TrialBalanceFixture {
    explicit BalanceSheetFixture(int linesPerPage = 66) : TrialBalanceFixture(linesPerPage)
    {
        addLevel(6, "000000", "NIVEL SEIS", "6");
        addLevel(7, "000000", "NIVEL SETE");
        addLevel(8, "000000", "NIVEL OITO");
        db::Query(company.db(), "Update Contas set SaiBalanco = 'N' where Cod_Reduz = 4").exec();
        addStandardFigures();
    }
};

BalanceSheetParameters standardParameters()
{
    BalanceSheetParameters p;
    p.month = "02/2025";
    p.title = "BALANCO PATRIMONIAL";
    p.date = "12/03/2025";
    p.firstPage = 7;
    return p;
}

// Slcon of 02/2025 holds the totals of every line up to its end:
//   CAIXA D 1.500,00 C 500,00 = 1.000,00 D     BANCO D 500,00 C 250,00 = 250,00 D
//   CLIENTES D 160,00 = 160,00 D               CONTA INATIVA ("N") D 40,00 = 40,00 D
//   CONTA SEM MOVIMENTO 0                      FORNECEDORES D 250,00 C 1.000,00 = 750,00 C
//   RECEITA C 700,00 = 700,00 C
// so ATIVO (01) and ATIVO CIRCULANTE (01.001) 1.450,00 D (INATIVA counts though
// it never prints), DISPONIVEL 1.250,00 D, CREDITOS 200,00 D; PASSIVO 750,00 C;
// RECEITAS 700,00 C. The level-5 group "0000" SEM GRUPO sums CAIXA alone under
// 01.001.001.001 and CLIENTES + INATIVA under 01.001.002.003; levels 6 to 8
// repeat the level-5 figure of their account's branch of the code.
struct SheetCase {
    const char* golden;
    std::function<void(BalanceSheetParameters&)> change;
};

class BalanceSheetGolden : public ::testing::TestWithParam<SheetCase> {};

TEST_P(BalanceSheetGolden, PrintsTheSheetOfTheMonth)
{
    BalanceSheetFixture f;
    BalanceSheetParameters p = standardParameters();
    GetParam().change(p);
    f.expectEmission();
    EXPECT_TRUE(BalanceSheet(*f.printer, f.ui).run(p).printed);
    EXPECT_TRUE(testing_support::matchesGoldenFile(
        f.printed(), QStringLiteral("books/golden/%1.txt").arg(QLatin1String(GetParam().golden))));
}

INSTANTIATE_TEST_SUITE_P(Modes, BalanceSheetGolden,
                         ::testing::Values(
                             // Groups only, two blank lines before each level-1 group but the first.
                             SheetCase{"balance_sheet_groups", [](BalanceSheetParameters&) {}},
                             // Accounts too (not CONTA INATIVA), with the auxiliary classification,
                             // each level-1 group on a new page, and the observation lines, the
                             // second of them wider than the page.
                             SheetCase{"balance_sheet_accounts",
                                       [](BalanceSheetParameters& p) {
                                           p.listAccounts = true;
                                           p.auxiliaryClassification = true;
                                           p.newPagePerLevel1 = true;
                                           p.observations = {"OBSERVACAO UM", QString(133, 'x'), "   TRES"};
                                       }},
                             // Business 2 alone: BANCO D 200,00 and CAIXA C 200,00, which net to
                             // 0,00 with a blank side in DISPONIVEL; CONTA SEM MOVIMENTO (and the
                             // zero rows) taken with "Contas Zeradas".
                             SheetCase{"balance_sheet_business_zero", [](BalanceSheetParameters& p) {
                                           p.business = 2;
                                           p.zeroAccounts = true;
                                           p.listAccounts = true;
                                       }}));

TEST(BalanceSheet, AnObservationLineWiderThanThePageIsShownByItsNumber)
{
    BalanceSheetFixture f;
    BalanceSheetParameters p = standardParameters();
    p.observations = {"UM", QString(133, 'x')};
    f.expectEmission();
    BalanceSheet(*f.printer, f.ui).run(p);
    EXPECT_TRUE(f.ui.hasMessage("Linha de observação maior que o tamanho do papel:2"));
    EXPECT_FALSE(f.printed().contains("xxx"));
}

// The work table keeps the rows of the last run; every group sums its
// accounts, including CONTA INATIVA ("N") under CREDITOS.
TEST(BalanceSheet, LeavesTheRollUpInTheWorkTableAlsoWhenNotPrinted)
{
    BalanceSheetFixture f;
    f.expectEmission(false);
    EXPECT_FALSE(BalanceSheet(*f.printer, f.ui).run(standardParameters()).printed);
    EXPECT_EQ(f.printed(), "<missing>");
    EXPECT_EQ(testing_support::queryRows(f.company.db(),
                                         "Select Classifica, Cod_Reduz, Sld_AtuD, Sld_AtuC from CON302 "
                                         "where Classifica in ('01', '01001002', '02') or Cod_Reduz = 4 "
                                         "order by Classifica"),
              (QStringList{"01|0|2200|750", "01001002|0|200|0", "010010020030000000000000000000000000004|4|40|0",
                           "02|0|250|1000"}));
}

TEST(BalanceSheet, RefusesWhatCannotGiveASheetBeforeAnythingIsAskedOrPrinted)
{
    BalanceSheetFixture f;
    BalanceSheetParameters p = standardParameters();
    p.month = "13/2025";
    EXPECT_THROW(BalanceSheet(*f.printer, f.ui).run(p), db::EngineError);

    p = standardParameters();
    for (int level = 1; level <= 8; ++level)
        db::Query(f.company.db(), QStringLiteral("Delete from Conniv%1 where Filial = 1").arg(level)).exec();
    EXPECT_FALSE(BalanceSheet(*f.printer, f.ui).run(p).printed);
    EXPECT_TRUE(f.ui.hasMessage(books::missingLevelDescriptionsMessage()));
    EXPECT_EQ(f.printed(), "<missing>");
    EXPECT_TRUE(f.ui.verifyAllAnswered());
}

TEST(BalanceSheet, AnotherWorkstationRunningTheSheetIsToldAndPrintsNothing)
{
    BalanceSheetFixture f;
    const std::unique_ptr<db::Database> other = f.company.openAnotherSession();
    reporting::WorkTableLease held(*other, "CON302");
    EXPECT_THROW(BalanceSheet(*f.printer, f.ui).run(standardParameters()), reporting::WorkTableInUse);
    EXPECT_EQ(f.printed(), "<missing>");
}

TEST(ObservationFile, LoadsItsLinesAndAnUnreadableFileIsAClearError)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("obs.txt");
    books::saveObservationLines(path, {"PRIMEIRA", "", "  TERCEIRA"});
    EXPECT_EQ(books::loadObservationLines(path), (QStringList{"PRIMEIRA", "", "  TERCEIRA"}));
    try {
        books::loadObservationLines(dir.filePath("missing.txt"));
        ADD_FAILURE() << "no error";
    } catch (const AppError& e) {
        EXPECT_TRUE(e.message().startsWith("Não foi possível ler o arquivo de observação"))
            << e.message().toStdString();
    }
}

}  // namespace
