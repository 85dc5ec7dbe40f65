#include "books/balance_sheet_page.h"
#include "books/income_statement.h"
#include "reporting/work_table_lease.h"

#include "income_statement_fixture.h"
#include "support/golden_file.h"
#include "support/query_rows.h"

#include <gtest/gtest.h>

#include <functional>

using books::IncomeStatement;
using books::IncomeStatementParameters;

namespace {

IncomeStatementParameters standardParameters()
{
    IncomeStatementParameters p;
    p.month = "03/2025";
    p.title = "DEMONSTRATIVO DE RESULTADO";
    p.date = "31/03/2025";
    return p;
}

// The accumulated figures of 03/2025 (months to its end) and the month's:
//   Vendas a Vista 1.500,00 C (month 1.000,00 C); the group "900" of VENDAS
//   ESPECIAIS (200,00 C) has no closing line of its own.
//   Receita Operacional Bruta: 1.500 C + 200 C = 1.700,00 C (month 1.200,00 C)
//   Receita Liquida runs on: 1.700 C + ICMS 180 D = 1.520,00 C (month 1.020,00 C)
//   Lucro Bruto: 1.520 C + CUSTO 600 D = 920,00 C (month 420,00 C); LUCRO
//   BRUTO APURADO prints 0,00 for its "000"; CONTA FORA ("N") and CONTA
//   ZERADA are left out. RESULTADO (03): 920,00 C.
//   Then the level 1 starts again: NAO OPERACIONAL 30,00 C, while Lucros e
//   Perdas runs on to 950,00 C (month 450,00 C).
struct StatementCase {
    const char* golden;
    std::function<void(IncomeStatementParameters&)> change;
};

class IncomeStatementGolden : public ::testing::TestWithParam<StatementCase> {};

TEST_P(IncomeStatementGolden, PrintsTheStatementOfTheMonth)
{
    IncomeStatementFixture f;
    f.addStatementFigures();
    IncomeStatementParameters p = standardParameters();
    GetParam().change(p);
    f.expectEmission();
    EXPECT_TRUE(IncomeStatement(*f.printer, f.ui).run(p).printed);
    EXPECT_TRUE(testing_support::matchesGoldenFile(
        f.printed(), QStringLiteral("books/golden/%1.txt").arg(QLatin1String(GetParam().golden))));
}

INSTANTIATE_TEST_SUITE_P(Modes, IncomeStatementGolden,
                         ::testing::Values(
                             // Closing lines only, the first page numbered 2.
                             StatementCase{"income_statement_groups", [](IncomeStatementParameters&) {}},
                             // Accounts and the month's movement, with observation lines.
                             StatementCase{"income_statement_accounts_month", [](IncomeStatementParameters& p) {
                                               p.printAccounts = true;
                                               p.monthMovement = true;
                                               p.firstPage = 1;
                                               p.observations = {"OBSERVACAO", "  SEGUNDA LINHA"};
                                           }}));

TEST(IncomeStatement, LeavesItsPrintedLinesInTheWorkTable)
{
    IncomeStatementFixture f;
    f.addStatementFigures();
    // A row of an earlier run goes.
    testing_support::addRow(f.company.db(), "Con303", {{"Linha", 1}, {"Nome", "ANTERIOR"}});
    IncomeStatementParameters p = standardParameters();
    p.classificationTo = "03805999";
    p.printAccounts = true;
    f.expectEmission();
    IncomeStatement(*f.printer, f.ui).run(p);
    EXPECT_EQ(
        testing_support::queryRows(f.company.db(), "Select Linha, Cod_Reduz, Nome, Valor, Nivel, D_C, NivelSped "
                                                   "from Con303 order by Linha"),
        (QStringList{"1|20|       VENDAS A VISTA|1500|03800800|C|4", "2|0|     Vendas a Vista|1500|03800800|C|3",
                     "3|21|       VENDAS ESPECIAIS|200|03800900|C|4", "4|0|   Receita Operacional Bruta|1700|03800|C|2",
                     "5|22|       ICMS SOBRE VENDAS|180|03805825|D|4", "6|0|     Icms|180|03805825|D|3",
                     "7|0|   Receita Liquida|1520|03805|C|2", "8|0|RESULTADO|1520|03|C|1"}));
}

// In the month of the year-end closing a result account zeroed by the
// closing batch (type 9) shows its balance before the closing; in the next
// month it is zero and left out.
TEST(IncomeStatement, AResultAccountShowsItsBalanceBeforeTheClosingInTheClosingMonth)
{
    IncomeStatementFixture f;
    f.addEntry(QDate(2025, 12, 5), 1, 20, 300);
    f.updateBalances("202512", "202601");
    testing_support::addRow(f.company.db(), "Loteictb",
                            {{"Filial", 1},
                             {"Num_Lote", 99},
                             {"Tipo_Lote", 9},
                             {"Ano_Mes", "202512"},
                             {"Dt_Movim", QDate(2025, 12, 31)},
                             {"Cod_Reduz", 20},
                             {"CodNegocio", 1},
                             {"D_C", 0},
                             {"Vlr_Contab", 300.0}});
    db::Query(f.company.db(), "Update Slcon set Sld_DebVlr = 300 where Cod_Reduz = 20").exec();
    for (const auto& [month, shown] : {std::pair{"12/2025", true}, std::pair{"01/2026", false}}) {
        IncomeStatementParameters p = standardParameters();
        p.month = month;
        p.printAccounts = true;
        f.expectEmission();
        IncomeStatement(*f.printer, f.ui).run(p);
        EXPECT_EQ(f.printed().contains("VENDAS A VISTA"), shown) << month;
        EXPECT_EQ(f.printed().contains("300,00C"), shown) << month;
    }
}

TEST(IncomeStatement, RefusesWhatCannotGiveAStatementBeforeAnythingIsPrinted)
{
    IncomeStatementFixture f;
    IncomeStatementParameters p = standardParameters();
    p.month = "00/2025";
    EXPECT_THROW(IncomeStatement(*f.printer, f.ui).run(p), db::EngineError);
    for (int level = 1; level <= 3; ++level)
        db::Query(f.company.db(), QStringLiteral("Delete from Conniv%1 where Filial = 1").arg(level)).exec();
    EXPECT_FALSE(IncomeStatement(*f.printer, f.ui).run(standardParameters()).printed);
    EXPECT_TRUE(f.ui.hasMessage(books::missingLevelDescriptionsMessage()));
    EXPECT_EQ(f.printed(), "<missing>");
}

TEST(IncomeStatement, AnotherWorkstationRunningTheStatementIsToldAndPrintsNothing)
{
    IncomeStatementFixture f;
    const std::unique_ptr<db::Database> other = f.company.openAnotherSession();
    reporting::WorkTableLease held(*other, "CON303");
    EXPECT_THROW(IncomeStatement(*f.printer, f.ui).run(standardParameters()), reporting::WorkTableInUse);
    EXPECT_EQ(f.printed(), "<missing>");
}

}  // namespace
