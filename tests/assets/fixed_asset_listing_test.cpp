/*
 * Checks FixedAssetListing, which prints a branch's assets under level-4 group lines for a
 * "yyyy/mm" reference month, showing the value and depreciation taken from that month's balances.
 * It filters by level 4, level 5, cost centre, location and depreciation state. Each run goes
 * through the fixture's printer. The full listing is compared with a golden file, and the filter
 * cases compare only the reduced codes read from a fixed column. A month that does not parse
 * throws before any output exists.
 */
#include "assets/fixed_asset_listing.h"

#include "assets_fixture.h"
#include "common/errors.h"
#include "support/golden_file.h"

#include <gtest/gtest.h>

using assets::AssetSelection;
using assets::FixedAssetListing;
using assets::FixedAssetListingParameters;

namespace {

struct ListingTest : ::testing::Test, AssetsFixture {
    // Two level-4 groups; at 2025/03:
    //   10 TORNO CNC          012/0101/000005 (local 3)  V 18.500,00  R 3.083,33
    //   11 PRENSA HIDRAULICA  012/0101/000005 (local 3)  V 4.380,00   R 4.380,00 (fully)
    //   12 EMPILHADEIRA       012/0102/000004 (local 2)  V 9.650,00   R 965,00
    //   13 SERVIDOR           013/0105/000099 (no cost-centre row)  V 0  R 0
    //   14 OTHER BRANCH       not listed
    void addAssets()
    {
        addLevel(4, "012", "IMOBILIZADO TECNICO");
        addLevel(4, "013", "IMOBILIZADO DE TI");
        addLevel(5, "0101", "MAQUINAS E EQUIPAMENTOS");
        addLevel(5, "0102", "VEICULOS");
        addLevel(5, "0105", "COMPUTADORES");
        testing_support::addRow(
            company.db(), "Centcust",
            {{"Filial", 1}, {"Cod_CCusto", "000005"}, {"Desc_Custo", "PRODUCAO"}, {"Cod_Local", 3}});
        testing_support::addRow(
            company.db(), "Centcust",
            {{"Filial", 1}, {"Cod_CCusto", "000004"}, {"Desc_Custo", "LOGISTICA"}, {"Cod_Local", 2}});
        addPlainAccount(900, 950);
        addPlainAccount(901, 950);
        addPlainAccount(902, 950);
        addAsset({10, "TORNO CNC", QDate(2021, 5, 15), 120, "10", "203104", 900, "012", "0101", "000005"});
        addAsset({11, "PRENSA HIDRAULICA", QDate(2014, 1, 4), 120, "10", "202312", 901, "012", "0101", "000005"});
        addAsset({12, "EMPILHADEIRA", QDate(2022, 9, 2), 120, "10", "203208", 902, "012", "0102", "000004"});
        addAsset({13, "SERVIDOR", QDate(2023, 2, 6), 60, "20", "202801", 903, "013", "0105", "000099"});
        // A branch-2 asset on the same accounts, which never appears in any listing.
        addAsset({14, "OUTRA FILIAL", QDate(2023, 2, 6), 60, "20", "202801", 900, "012", "0101", "000005", 2});
        addBalance("202503", 10, "18500", "0");
        addBalance("202503", 900, "0", "3083,33");
        // Account 11's two rows add up to 4.380, equal to 901's credit, so asset 11 counts as
        // fully depreciated.
        addBalance("202503", 11, "4000", "0", 1);
        addBalance("202503", 11, "380", "0", 2);
        addBalance("202503", 901, "0", "4380");
        addBalance("202503", 12, "9650", "0");
        addBalance("202503", 902, "0", "965");
        // February's 99.999 on account 10 must not reach a March listing.
        addBalance("202502", 10, "99999", "0");
    }
    reporting::ListingOutcome print(FixedAssetListingParameters p)
    {
        expectEmission();
        return FixedAssetListing(*printer).run(p);
    }
    // The reduced codes listed, from column 125.
    QStringList listedCodes()
    {
        // Keeps lines that start with a space, are longer than 124 characters, have text from
        // column 125 on and are not dashed separators. The heading word "Placa" is then dropped,
        // so only codes remain.
        QStringList codes;
        for (const QList<QByteArray>& page : pages())
            for (const QByteArray& line : page)
                if (line.size() > 124 && line.at(0) == ' ' && !line.mid(124).trimmed().isEmpty() &&
                    !line.startsWith("----"))
                    codes << QString::fromLatin1(line.mid(124).trimmed());
        codes.removeAll(QStringLiteral("Placa"));
        return codes;
    }
};

TEST_F(ListingTest, EveryAssetUnderItsGroupLines)
{
    addAssets();
    FixedAssetListingParameters p;
    p.referenceMonth = "2025/03";
    const reporting::ListingOutcome outcome = print(p);
    EXPECT_EQ(outcome.lines, 4);
    EXPECT_EQ(outcome.pages, 1);
    EXPECT_TRUE(testing_support::matchesGoldenFile(printed(), "assets/golden/fixed_assets_all.txt"));
}

TEST_F(ListingTest, FiltersAndTheDepreciationState)
{
    addAssets();
    const struct {
        const char* name;
        FixedAssetListingParameters p;
        QStringList codes;
    } cases[] = {
        {"fully depreciated, V = R = 0 included",
         {{}, {}, {}, 0, AssetSelection::FullyDepreciated, "2025/03"},
         {"11", "13"}},
        {"still depreciating", {{}, {}, {}, 0, AssetSelection::StillDepreciating, "2025/03"}, {"10", "12"}},
        {"level 4", {"013", {}, {}, 0, AssetSelection::All, "2025/03"}, {"13"}},
        {"level 5", {{}, "0102", {}, 0, AssetSelection::All, "2025/03"}, {"12"}},
        {"cost centre", {{}, {}, "000005", 0, AssetSelection::All, "2025/03"}, {"10", "11"}},
        {"location 2", {{}, {}, {}, 2, AssetSelection::All, "2025/03"}, {"12"}},
    };
    for (const auto& c : cases) {
        // The output file is removed before each print so pages() and printed() see only that run.
        QFile::remove(outputPath());
        print(c.p);
        EXPECT_EQ(listedCodes(), c.codes) << c.name;
    }
    // A level-4 group whose assets are all left out prints no group line.
    QFile::remove(outputPath());
    // Asset 13 is the only asset of group 013 and is left out here, so its group line must vanish
    // too.
    print({{}, {}, {}, 0, AssetSelection::StillDepreciating, "2025/03"});
    EXPECT_FALSE(printed().contains("013 - IMOBILIZADO DE TI"));
    EXPECT_TRUE(printed().contains("012 - IMOBILIZADO TECNICO"));
}

TEST_F(ListingTest, AMonthThatIsNoMonthPrintsNothing)
{
    addAssets();
    // An empty month, month 13, and the "mm/yyyy" order are all refused.
    for (const char* month : {"", "2025/13", "03/2025"}) {
        FixedAssetListingParameters p;
        p.referenceMonth = month;
        EXPECT_THROW(FixedAssetListing(*printer).run(p), AppError) << month;
    }
    // "<missing>" shows that no output file was created by any of the refused runs.
    EXPECT_EQ(printed(), QByteArray("<missing>"));
}

}  // namespace
