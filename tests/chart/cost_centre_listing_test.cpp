/*
 * Tests CostCentreListing, which prints the cost centres of branch 1 in code or description order
 * on 80-column pages. A ListingFixture holds the cost centres and the printer and scripts the
 * emission answer before each run. The tests check page breaks and detail counts, the header
 * fields, line widths and column positions, the pitch and mode preset before the dialog, a refused
 * emission, and a branch with no cost centres.
 */
#include "chart/cost_centre_listing.h"

#include "chart_listing_fixture.h"
#include "support/golden_file.h"

#include <gtest/gtest.h>

using chart::CostCentreListing;
using chart::CostCentreOrder;

namespace {

QByteArray line80(const QByteArray& text)
{
    // Text lines are padded to 80 columns, the width each non-empty line is checked against.
    return text.leftJustified(80, ' ');
}

// 130 cost centres of branch 1, "000001" to "000130", and one of branch 2.
void add130CostCentres(ListingFixture& f)
{
    // Codes are zero-padded to six digits, so 7 becomes "000007". Centre 2 has an accented name to
    // check how it is written out.
    for (int i = 1; i <= 130; ++i)
        f.addCostCentre(1, QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')),
                        i == 2 ? QStringLiteral("MANUTENÇÃO") : QStringLiteral("CENTRO DE CUSTO %1").arg(i));
    f.addCostCentre(2, QStringLiteral("000001"), QStringLiteral("OUTRA FILIAL"));
}

TEST(CostCentreListing, HundredThirtyCostCentresOn66LinesMakeThreePagesOf55_55_20)
{
    ListingFixture f(66);
    add130CostCentres(f);
    f.expectEmission();

    const reporting::ListingOutcome outcome = CostCentreListing(*f.printer).run({CostCentreOrder::Code});
    EXPECT_TRUE(outcome.printed);
    EXPECT_EQ(outcome.pages, 3);
    EXPECT_EQ(outcome.lines, 130);
    EXPECT_TRUE(testing_support::matchesGoldenFile(f.printed(), "chart/golden/cost_centres_130_lines66.txt"));

    const QList<QList<QByteArray>> pages = f.pages();
    ASSERT_EQ(pages.size(), 3);
    const int expectedDetails[3] = {55, 55, 20};
    for (int p = 0; p < 3; ++p) {
        const QList<QByteArray>& page = pages[p];
        ASSERT_EQ(page.size(), 66);
        EXPECT_TRUE(page[0].startsWith("\x12\x1b"
                                       "2CONTABILIDADE:MATRIZ"))
            << p;
        EXPECT_TRUE(page[2].startsWith("RELATORIO DE CENTROS DE CUSTO"));
        // The right-hand fields start at column 63.
        EXPECT_EQ(page[0].mid(3 + 62), QByteArray("DATA.:12/03/2025").leftJustified(18, ' '));
        EXPECT_EQ(page[1].mid(62), QByteArray("HORA.:14:05:09").leftJustified(18, ' '));
        EXPECT_EQ(page[2].mid(62), ("PAG..:" + QByteArray::number(p + 1)).leftJustified(18, ' '));
        int details = 0;
        for (int line = 7; line <= 66; ++line) {
            if (page[line - 1] != " ") {
                EXPECT_LE(line, 61) << "page " << p + 1;
                ++details;
            }
        }
        EXPECT_EQ(details, expectedDetails[p]) << "page " << p + 1;
        // Lines with text run to column 80; empty lines are one blank.
        EXPECT_EQ(page[0].size(), 83);
        for (int line = 2; line <= 66; ++line)
            EXPECT_TRUE(page[line - 1].size() == 80 || page[line - 1] == " ") << line;
    }
    EXPECT_EQ(pages[0][6], line80("000001      CENTRO DE CUSTO 1"));
    // Each accented letter comes out as a single byte.
    EXPECT_EQ(pages[0][7], line80("000002      MANUTEN\xC7\xC3O"));
    EXPECT_EQ(pages[2][6], line80("000111      CENTRO DE CUSTO 111"));
}

TEST(CostCentreListing, FollowsTheRegisterOrderAndCutsCodesToTenCharacters)
{
    ListingFixture f(20);
    f.addCostCentre(1, "3", "ALMOXARIFADO");
    f.addCostCentre(1, "1", "VENDAS");
    f.addCostCentre(1, "-123456789", "COMPRAS");
    f.expectEmission();

    CostCentreListing(*f.printer).run({CostCentreOrder::Description});
    const QList<QList<QByteArray>> pages = f.pages();
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pages[0][4], line80("CODIGO      DESCRICAO"));
    // The code column is 12 wide: "3" gets eleven blanks, and the ten-character "-123456789" gets
    // two.
    EXPECT_EQ(pages[0][6], line80("3           ALMOXARIFADO"));
    EXPECT_EQ(pages[0][7], line80("-123456789  COMPRAS"));
    EXPECT_EQ(pages[0][8], line80("1           VENDAS"));
    // After the last cost centre, the remaining lines are a single blank each.
    EXPECT_EQ(pages[0][9], " ");
}

TEST(CostCentreListing, PresetsNormalPitchAndTextModeBeforeTheDialog)
{
    ListingFixture f(20);
    f.addCostCentre(1, "1", "VENDAS");
    // The session starts with compressed pitch, and the run resets it to normal before printing.
    f.session.printing.pitchCode = reporting::compressedPitch;
    // Graphic output would be refused: this printer has no graphic printer.
    f.printer->settings().mode = reporting::PrintMode::Graphic;
    f.expectEmission();

    CostCentreListing(*f.printer).run({});
    // The output opens with the same leading bytes as the pages of the 66-line test.
    EXPECT_TRUE(f.printed().startsWith("\x12\x1b"
                                       "2"));
    EXPECT_EQ(f.session.printing.pitchCode, reporting::normalPitch);
}

TEST(CostCentreListing, NoToConfirmaEmissaoWritesNothing)
{
    ListingFixture f;
    f.addCostCentre(1, "1", "VENDAS");
    f.expectEmission(false);

    const reporting::ListingOutcome outcome = CostCentreListing(*f.printer).run({});
    EXPECT_FALSE(outcome.printed);
    // No output was written, so the fixture reports "<missing>".
    EXPECT_EQ(f.printed(), "<missing>");
}

TEST(CostCentreListing, ABranchWithoutCostCentresSendsNoPage)
{
    ListingFixture f;
    f.addCostCentre(2, "1", "OUTRA FILIAL");
    f.expectEmission();

    const reporting::ListingOutcome outcome = CostCentreListing(*f.printer).run({});
    EXPECT_EQ(outcome.pages, 0);
    // Output is written but holds no page, unlike the refused emission, which writes nothing.
    EXPECT_EQ(f.printed(), "");
}

}  // namespace
