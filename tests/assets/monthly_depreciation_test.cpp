/*
 * Checks monthly depreciation at three levels: the amount rule in monthlyDepreciation, the batch
 * number and history derived from the launch date, and MonthlyDepreciation.run. For a "dd/mm/yyyy"
 * launch date and a batch type, run writes one Lotectb header and, for each asset depreciated, a
 * debit line on the expense account and a credit line on the accumulated-depreciation account in
 * Loteictb. A later run for the same month and type replaces the earlier batch. Refused fields
 * write nothing. Missing accounts give a warning and skip the asset, and over a whole life the
 * monthly amounts add up to the balance.
 */
#include "assets/depreciation_amount.h"
#include "assets/monthly_depreciation.h"

#include "assets_fixture.h"
#include "common/month.h"

#include <gtest/gtest.h>

using assets::DepreciationFields;
using assets::MonthlyDepreciation;

namespace {

Money amount(const char* text)
{
    return Money::parse(QString::fromLatin1(text)).value();
}

// Traced: 1.000 x 20 % / 12 = 16,666 is cut to 16,66, and the last month takes 1.000 - 59 x 16,66
// = 17,06. Likewise 1.200 x 33,333 % / 12 = 33,333 is cut to 33,33, and the last month is 1.200 -
// 35 x 33,33 = 33,45. At 1.200 % a year, one month takes the whole balance.
TEST(DepreciationAmount, CutToCentsWithTheLastMonthTakingTheRest)
{
    struct Case {
        const char* balance;
        const char* rate;
        int life;
        bool last;
        const char* expected;
    };
    const Case cases[] = {
        {"1000", "20", 60, false, "16,66"},      // 16,6666... cut
        {"1000", "20", 60, true, "17,06"},       // 1.000,00 - 59 x 16,66
        {"-1000", "20", 60, false, "-16,66"},    // toward zero
        {"1200", "33,333", 36, false, "33,33"},  // 33,333 cut
        {"1200", "33,333", 36, true, "33,45"},   // 1.200,00 - 35 x 33,33
        {"0,05", "20", 60, false, "0"},
        {"1000", "0", 60, false, "0"},
        {"1000", "20", 1, true, "1000"},  // a life of one month
        {"92233720368,5", "1200", 1, false, "92233720368,5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(assets::monthlyDepreciation(amount(c.balance), amount(c.rate), c.life, c.last), amount(c.expected))
            << c.balance << " " << c.rate << " " << c.life << " " << c.last;
}

TEST(DepreciationAmount, NumberAndHistoryOfTheLaunchDate)
{
    // The number is the date read as ddmmyyyy, so a single-digit day loses its leading zero
    // (5062025).
    EXPECT_EQ(assets::depreciationBatchNumber(QDate(2005, 3, 15)), 15032005);
    EXPECT_EQ(assets::depreciationBatchNumber(QDate(2005, 1, 31)), 31012005);
    EXPECT_EQ(assets::depreciationBatchNumber(QDate(2025, 6, 5)), 5062025);
    EXPECT_EQ(assets::depreciationHistory(QDate(2005, 3, 15)), "Depreciacao 03/2005");
}

struct DepreciationTest : ::testing::Test, AssetsFixture {
    // Type "7" is the batch type used by most cases.
    bool depreciate(const QString& date, const QString& type = QStringLiteral("7"))
    {
        return MonthlyDepreciation(session, ui).run({date, type});
    }
    QStringList lines()
    {
        // Ordered by Autoincremento, so lines compare in the order they were written.
        return rows("Select Num_Lote, Tipo_Lote, Cod_Reduz, D_C, Vlr_Contab, Historico, Ano_Mes, Dt_Movim, Dt_Lancam, "
                    "CodNegocio from Loteictb order by Autoincremento");
    }
    QStringList headers()
    {
        return rows("Select Filial, Num_Lote, Tipo_Lote, Dt_Movim, Sistema, TotLot_Deb, TotLot_Cre from Lotectb "
                    "order by Num_Lote, Tipo_Lote");
    }
    // The assets of March 2005 (chain 900 -> 950):
    //   10  1.000,00 over two businesses at 20 %: 16,66
    //   11  acquired in April: nothing
    //   12  ended in February: nothing
    //   13  no acquisition date, 2.400,00 at 10 %: 20,00
    //   14  no balance: nothing, no message
    //   15  its last month, 1.000,00 at 20 % over 60 months: 17,06
    //   16  a credit balance of 500,00: -8,33
    //   17  0,05: the zero message
    //   18  no accumulated-depreciation account: a warning, nothing
    //   19  accumulated 901, whose expense account is missing: a warning, nothing
    void addMarchAssets()
    {
        addChain();
        addPlainAccount(901, 999);
        const QString march = QStringLiteral("200503");
        addAsset({10, {}, QDate(2005, 1, 15), 60, "20", "200912", 900});
        // Asset 10's March debit is 700 - 100 + 400 = 1.000 over businesses 1 and 2. February and
        // the branch-2 row (sixth argument) are left out.
        addBalance(march, 10, "700", "100", 1);
        addBalance(march, 10, "400", "0", 2);
        addBalance("200502", 10, "9999", "0", 1);
        addBalance(march, 10, "5000", "0", 1, 2);
        addAsset({11, {}, QDate(2005, 4, 1), 60, "20", "201003", 900});
        addBalance(march, 11, "1000", "0");
        addAsset({12, {}, QDate(2000, 3, 1), 60, "20", "200502", 900});
        addBalance(march, 12, "1000", "0");
        // A null acquisition date is still depreciated: 2.400 x 10 % / 12 = 20,00.
        addAsset({13, {}, QDate(), 120, "10", "201012", 900});
        addBalance(march, 13, "2400", "0");
        addAsset({14, {}, QDate(2005, 1, 1), 60, "20", "200912", 900});
        // The end month equals March, so the last-month rule gives 17,06.
        addAsset({15, {}, QDate(2000, 4, 1), 60, "20", march, 900});
        addBalance(march, 15, "1000", "0");
        addAsset({16, {}, QDate(2005, 1, 1), 60, "20", "200912", 900});
        // A credit balance gives a negative amount cut toward zero: -500 x 20 % / 12 = -8,333,
        // giving -8,33.
        addBalance(march, 16, "0", "500");
        addAsset({17, {}, QDate(2005, 1, 1), 60, "20", "200912", 900});
        addBalance(march, 17, "0,05", "0");
        addAsset({18, {}, QDate(2005, 1, 1), 60, "20", "200912", 0});
        addBalance(march, 18, "1000", "0");
        addAsset({19, {}, QDate(2005, 1, 1), 60, "20", "200912", 901});
        addBalance(march, 19, "1000", "0");
    }
};

TEST_F(DepreciationTest, OneBatchOfDebitAndCreditPairsInAssetOrder)
{
    addMarchAssets();
    std::vector<std::pair<int, int>> progress;
    MonthlyDepreciation run(session, ui);
    run.setProgressObserver([&](int position, int total) { progress.emplace_back(position, total); });
    ASSERT_TRUE(run.run({"15/03/2005", "7"}));

    const QString tail = "|Depreciacao 03/2005|200503|2005-03-15|2005-03-15|1";
    // Each pair is a debit on expense 950 (D_C 0) followed by a credit on 900 (D_C 1) of the same
    // amount, and every line carries the launch date, the 200503 month and CodNegocio 1.
    EXPECT_EQ(lines(), QStringList({"15032005|7|950|0|16.66" + tail, "15032005|7|900|1|16.66" + tail,
                                    "15032005|7|950|0|20" + tail, "15032005|7|900|1|20" + tail,
                                    "15032005|7|950|0|17.06" + tail, "15032005|7|900|1|17.06" + tail,
                                    "15032005|7|950|0|-8.33" + tail, "15032005|7|900|1|-8.33" + tail}));
    // Both totals are 16,66 + 20 + 17,06 - 8,33 = 45,39.
    EXPECT_EQ(headers(), QStringList{"1|15032005|7|2005-03-15|C|45.39|45.39"});
    // All ten asset accounts are counted, but only four are written. Assets 11, 12 and 14 are
    // skipped without a message.
    EXPECT_EQ(run.outcome().assetAccounts, 10);
    EXPECT_EQ(run.outcome().depreciated, 4);
    EXPECT_EQ(ui.messageTexts(),
              QStringList({"Valor da depreciação zerado na conta: 17",
                           "A conta de depreciação acumulada (0) da conta 18 não está cadastrada: a conta não foi "
                           "depreciada.",
                           "A conta de despesa de depreciação (999) da conta 19 não está cadastrada: a conta não foi "
                           "depreciada."}));
    // One report at position 0, then one after each of the ten assets.
    ASSERT_EQ(progress.size(), 11u);
    EXPECT_EQ(progress.front(), std::make_pair(0, 10));
    EXPECT_EQ(progress.back(), std::make_pair(10, 10));
}

TEST_F(DepreciationTest, ASecondRunReplacesTheFirstAndLeavesOtherBatchesAlone)
{
    addMarchAssets();
    // Another type in the month and the same type in another month stay.
    testing_support::addRow(company.db(), "Lotectb",
                            {{"Filial", 1}, {"Num_Lote", 1}, {"Tipo_Lote", 3}, {"Dt_Movim", QDate(2005, 3, 2)}});
    testing_support::addRow(
        company.db(), "Loteictb",
        {{"Filial", 1}, {"Num_Lote", 1}, {"Tipo_Lote", 3}, {"Ano_Mes", "200503"}, {"Vlr_Contab", 5.0}});
    testing_support::addRow(
        company.db(), "Lotectb",
        {{"Filial", 1}, {"Num_Lote", 28022005}, {"Tipo_Lote", 7}, {"Dt_Movim", QDate(2005, 2, 28)}});
    testing_support::addRow(
        company.db(), "Loteictb",
        {{"Filial", 1}, {"Num_Lote", 28022005}, {"Tipo_Lote", 7}, {"Ano_Mes", "200502"}, {"Vlr_Contab", 6.0}});

    ASSERT_TRUE(depreciate("31/03/2005"));
    ASSERT_TRUE(depreciate("31/03/2005"));
    // After two runs with the same date, only one set of 8 lines exists.
    EXPECT_EQ(rows("Select count(*) from Loteictb where Num_Lote = 31032005"), QStringList{"8"});
    // A run dated earlier in the month takes the month's lines; the header
    // left without lines goes with them.
    ui.clearMessages();
    // The 15/03 run removes the 31032005 lines and their header. The type-3 batch and February's
    // type-7 batch keep their lines, and their bare headers show blank Sistema and totals.
    ASSERT_TRUE(depreciate("15/03/2005"));
    EXPECT_EQ(headers(), QStringList({"1|1|3|2005-03-02|||", "1|15032005|7|2005-03-15|C|45.39|45.39",
                                      "1|28022005|7|2005-02-28|||"}));
    EXPECT_EQ(rows("Select Num_Lote, count(*) from Loteictb group by Num_Lote order by Num_Lote"),
              QStringList({"1|1", "15032005|8", "28022005|1"}));
}

TEST_F(DepreciationTest, RefusedFieldsWriteNothingAndKeepTheEarlierBatch)
{
    addMarchAssets();
    ASSERT_TRUE(depreciate("15/03/2005"));
    const QStringList before = lines();
    const struct {
        const char* date;
        const char* type;
        const char* message;
    } refused[] = {
        {"15/03/2003", "7", "A data de lançamento deve ser de 2004 em diante. A depreciação não foi gravada."},
        {"31/02/2005", "7",
         "Data de lançamento inválida: \"31/02/2005\" (use dd/mm/aaaa). A depreciação não foi "
         "gravada."},
        {"15/03/2005", "X", "Tipo de lote inválido: \"X\" (um número de 0 a 32767). A depreciação não foi gravada."},
    };
    // Each refusal returns false, shows exactly one message and leaves the earlier lines
    // unchanged.
    for (const auto& r : refused) {
        ui.clearMessages();
        EXPECT_FALSE(depreciate(r.date, r.type)) << r.date;
        EXPECT_EQ(ui.messageTexts(), QStringList{r.message});
        EXPECT_EQ(lines(), before);
    }
}

TEST_F(DepreciationTest, WithoutAssetsAHeaderWithZeroTotals)
{
    // With no assets the run still succeeds and writes a header, here for type 5.
    ASSERT_TRUE(depreciate("31/01/2025", "5"));
    EXPECT_EQ(headers(), QStringList{"1|31012025|5|2025-01-31|C|0|0"});
    EXPECT_TRUE(lines().isEmpty());
}

// The whole life of an asset: 1.000,00 at 20 % from 01/2024, 60 months,
// depreciates exactly its balance, the last month taking the rest, and
// nothing after its end month.
TEST_F(DepreciationTest, TheMonthsOfTheLifeAddUpToTheBalance)
{
    addChain();
    addAsset({10, {}, QDate(2024, 1, 10), 60, "20", "202812", 900});
    QString month = "202401";
    // Balances cover 61 months, 202401 to 202901, so the last run falls after the end month
    // 202812.
    for (int i = 0; i < 61; ++i, month = nextMonth(month))
        addBalance(month, 10, "1000", "0");
    month = "202401";
    for (int i = 0; i < 61; ++i, month = nextMonth(month))
        ASSERT_TRUE(depreciate("28/" + typedFromMonthKey(month), "8"));
    Money total;
    const QStringList credits = rows("Select Vlr_Contab from Loteictb where D_C = 1");
    for (const QString& credit : credits)
        total += Money::fromDouble(credit.toDouble());
    // 60 credits: the run for 202901 writes no line. 59 x 16,66 + 17,06 = 1.000,00 exactly.
    EXPECT_EQ(credits.size(), 60);
    EXPECT_EQ(total, Money::fromWhole(1000));
    EXPECT_EQ(rows("Select Vlr_Contab from Loteictb where D_C = 1 and Ano_Mes = '202812'"), QStringList{"17.06"});
}

}  // namespace
