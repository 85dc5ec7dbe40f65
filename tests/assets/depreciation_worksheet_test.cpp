/*
 * Checks how DepreciationWorksheet builds a month's depreciation worksheet from a "mm/yyyy" month.
 * It fills the Tmp031 work table with one row per branch, level 4, level 5 and cost centre,
 * holding the amount brought forward, acquisitions, disposals and depreciation. It then returns
 * titled rows that carry the group and cost-centre names and can give a closing amount and totals.
 * The tests read both the work table and the returned rows, and a progress observer reports
 * position, total and account code. They also check that January reads the December before it, and
 * that a bad month or a work table leased by another session is refused.
 */
#include "assets/depreciation_worksheet.h"

#include "assets_fixture.h"
#include "common/errors.h"
#include "database/database.h"
#include "reporting/work_table_lease.h"

#include <gtest/gtest.h>

#include <tuple>

using assets::DepreciationWorksheet;

namespace {

// Meant only for known-good Brazilian-format literals such as "7833,33", since the parsed value is
// taken unchecked.
Money amount(const char* text)
{
    return Money::parse(QString::fromLatin1(text)).value();
}

struct WorksheetTest : ::testing::Test, AssetsFixture {
    // The sort on the grouping columns gives the expected '|'-joined rows a fixed order, whatever
    // order the accounts were read in.
    QStringList tmp031()
    {
        return rows("Select Filial, Nivel4, Nivel5, CCusto, SaldoAnt, Aquisicao, Baixa, Depreciacao from Tmp031 "
                    "order by Filial, Nivel4, Nivel5, CCusto");
    }
};

// March 2005, chain 10 -> 900 and 11 -> 901:
//   10  10.000,00 with 2.000,00 depreciated at the end of February, 166,67
//       depreciated in March: brought forward 8.000,00, closing 7.833,33;
//   11  a disposal: credited 1.000,00, its depreciation debited 400,00;
//       an acquisition of 500,00 in the month;
//   12  the same group and cost centre as 11, added into its row, and the
//       same accumulated-depreciation account, counted once;
//   13  under level 1 "02": left out.
TEST_F(WorksheetTest, TheMonthsMovementByGroupAndCostCentre)
{
    addLevel(4, "012", "IMOBILIZADO");
    addLevel(5, "0101", "IMOVEIS");
    // Level 0102 is added with its N5Deprec column, which comes back as the second row's
    // depreciationCode "0202".
    testing_support::addRow(company.db(), "Conniv5",
                            {{"Filial", 1}, {"Nivel5", "0102"}, {"Descric5", "MAQUINAS"}, {"N5Deprec", "0202"}});
    addCostCentre(1, "000001", "ADMINISTRACAO");
    addAsset({10, {}, QDate(2004, 1, 1), 120, "10", "201312", 900, "012", "0101", "000001"});
    addAsset({11, {}, QDate(2004, 1, 1), 120, "10", "201312", 901, "012", "0102", "000002"});
    addAsset({12, {}, QDate(2004, 1, 1), 120, "10", "201312", 901, "012", "0102", "000002"});
    addAsset({13, {}, QDate(2004, 1, 1), 120, "10", "201312", 900, "012", "0101", "000001"});
    // Moving asset 13 under level 1 "02" is what keeps its 999 debit out of every row.
    db::Query(company.db(), "Update Contas set Nivel1 = '02' where Cod_Reduz = 13").exec();
    addBalance("200502", 10, "10000", "0");
    addBalance("200503", 10, "10000", "0");
    addBalance("200502", 900, "0", "2000");
    // Account 900's March credit is split over two rows with different fifth arguments and summed
    // to 2.166,67; less February's 2.000,00, that gives the 166,67 of March depreciation.
    addBalance("200503", 900, "0", "1166,67", 1);
    addBalance("200503", 900, "0", "1000", 2);
    addBalance("200502", 11, "3000", "0");
    addBalance("200503", 11, "3500", "1000");
    addBalance("200502", 901, "0", "900");
    addBalance("200503", 901, "400", "900");
    addBalance("200502", 12, "100", "0");
    addBalance("200503", 12, "100", "0");
    addBalance("200503", 13, "999", "0");

    std::vector<std::tuple<int, int, qint64>> progress;
    DepreciationWorksheet worksheet(session);
    worksheet.setProgressObserver(
        [&](int position, int total, qint64 code) { progress.emplace_back(position, total, code); });
    const assets::Worksheet w = worksheet.build("03/2005");

    // Second row traced: brought forward 3.000 + 100 - 900 = 2.200; acquisition 3.500 - 3.000 =
    // 500; disposal 1.000 credited less 400 debited = 600; closing 2.200 + 500 - 600 = 2.100.
    // First row: 10.000 - 2.000 = 8.000, closing 8.000 - 166,67 = 7.833,33.
    EXPECT_EQ(tmp031(), QStringList({"1|012|0101|000001|8000|0|0|166.67", "1|012|0102|000002|2200|500|600|0"}));
    EXPECT_EQ(w.title.toStdString(), "PLANILHA DE LANÇAMENTOS DA DEPRECIAÇÃO - MARçO DE 2005");
    ASSERT_EQ(w.rows.size(), 2);
    EXPECT_EQ(w.rows[0].closing(), amount("7833,33"));
    EXPECT_EQ(w.rows[0].level4Name, "IMOBILIZADO");
    EXPECT_EQ(w.rows[0].costCentreName, "ADMINISTRACAO");
    EXPECT_EQ(w.rows[1].level5Name, "MAQUINAS");
    EXPECT_EQ(w.rows[1].depreciationCode, "0202");
    EXPECT_EQ(w.rows[1].costCentreName, "");
    EXPECT_EQ(w.rows[1].closing(), amount("2100"));
    const assets::WorksheetRow totals = w.totals();
    EXPECT_EQ(totals.broughtForward, amount("10200"));
    EXPECT_EQ(totals.closing(), amount("9933,33"));
    // A total of 3 with 12 last shows that only accounts 10, 11 and 12 are walked; account 13 is
    // not counted.
    EXPECT_EQ(progress.back(), std::make_tuple(3, 3, qint64(12)));

    // A second run empties the work table first.
    EXPECT_EQ(DepreciationWorksheet(session).build("04/2005").rows.size(), 2);
    // Still two rows after the April run, so earlier rows are cleared and not added to.
    EXPECT_EQ(tmp031().size(), 2);
}

TEST_F(WorksheetTest, JanuaryReadsDecemberOfTheYearBefore)
{
    addAsset({10, {}, QDate(2004, 1, 1), 120, "10", "201312", 900});
    addBalance("200912", 10, "5000", "0");
    addBalance("200912", 900, "0", "1000");
    addBalance("201001", 10, "5000", "0");
    addBalance("201001", 900, "0", "1041,66");
    const assets::Worksheet w = DepreciationWorksheet(session).build("01/2010");
    ASSERT_EQ(w.rows.size(), 1);
    // 5.000 debit less December's 1.000 of accumulated depreciation; January's depreciation is
    // 1.041,66 - 1.000 = 41,66.
    EXPECT_EQ(w.rows[0].broughtForward, amount("4000"));
    EXPECT_EQ(w.rows[0].depreciation, amount("41,66"));
    EXPECT_EQ(w.title.toStdString(), "PLANILHA DE LANÇAMENTOS DA DEPRECIAÇÃO - JANEIRO DE 2010");
}

TEST_F(WorksheetTest, ABadMonthOrABusyWorkTableIsRefused)
{
    // "3/2005" is refused as well, so the month must have two digits.
    for (const char* month : {"13/2005", "3/2005", "  /    "})
        EXPECT_THROW(DepreciationWorksheet(session).build(month), AppError) << month;
    auto other = company.openAnotherSession();
    // The lease held by the other session stays in force until the end of the test, so build finds
    // Tmp031 taken.
    reporting::WorkTableLease held(*other, "Tmp031");
    EXPECT_THROW(DepreciationWorksheet(session).build("03/2005"), reporting::WorkTableInUse);
}

}  // namespace
