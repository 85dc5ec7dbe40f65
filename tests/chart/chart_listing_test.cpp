/*
 * Tests the chart-of-accounts listing and two of its helpers. Each test builds a small chart in a
 * ListingFixture, scripts the emission answer with expectEmission before the run, and runs
 * ChartListing on the fixture's printer. The checks cover the outcome counts, a golden file, and
 * fixed columns of the pages the fixture splits the output into. printedCodes picks the account
 * lines out of those pages, so the range and order cases can be compared as plain code lists.
 */
#include "chart/chart_listing.h"

#include "chart_listing_fixture.h"
#include "support/golden_file.h"

#include <gtest/gtest.h>

using chart::ChartListing;
using chart::ChartListingOrder;
using chart::ChartListingParameters;

namespace {

// A small chart of branch 1: two level-1 groups, level-5 codes with and
// without a description, an account left out of the trial balance, and an
// account of branch 2.
void addChart(ListingFixture& f)
{
    // Arguments are level, code, description and auxiliary classification, with the branch as an
    // optional fifth argument. Headings are indented two columns per level: column 2 × level − 1,
    // so level 1 is at column 1 and level 5 at column 9.
    f.addLevel(1, "01", "ATIVO", "1");
    f.addLevel(1, "02", "PASSIVO", "2");
    f.addLevel(2, "001", "ATIVO CIRCULANTE", "1.1");
    f.addLevel(2, "003", "PASSIVO CIRCULANTE", "2.1");
    f.addLevel(3, "001", "DISPONIVEL", "1.1.1");
    f.addLevel(3, "002", "CREDITOS", "1.1.2");
    f.addLevel(3, "009", "OBRIGACOES DE CURTO PRAZO", "2.1.1");
    f.addLevel(4, "001", "CAIXA", "1.1.1.01");
    f.addLevel(4, "002", "BANCOS CONTA MOVIMENTO", "1.1.1.02");
    f.addLevel(4, "003", "CLIENTES", "1.1.2.01");
    f.addLevel(4, "015", "FORNECEDORES", "2.1.1.01");
    // With no description, this level-5 group prints no heading line: account 1 follows the CAIXA
    // heading directly.
    f.addLevel(5, "0001", "");
    f.addLevel(5, "0002", "BANCOS OFICIAIS", "1.1.1.02.1");
    f.addLevel(5, "0003", "BANCOS PRIVADOS", "1.1.1.02.2");
    f.addLevel(1, "01", "ATIVO DA OUTRA FILIAL", "9", 2);

    // Arguments are reduced code, name, eight dotted level codes, trial-balance flag and auxiliary
    // classification, with the branch last. Accounts 1 and 2 share a classification, so a name
    // order within it puts 2 (ADIANTAMENTO) before 1 (CAIXA). Account 6 carries "N" and only shows
    // with includeBalanceteN. Account 8 is in branch 2 and appears in none of the results.
    f.addAccount(1, "CAIXA GERAL", "01.001.001.001.0001.000001.000001.000001", "S", "1.1.1.01.001");
    f.addAccount(2, "ADIANTAMENTO DE CAIXA", "01.001.001.001.0001.000001.000001.000001", "S", "1.1.1.01.002");
    f.addAccount(3, "BANCO DO BRASIL S/A", "01.001.001.002.0002.000001.000001.000001");
    f.addAccount(4, "BANCO ITAU S/A", "01.001.001.002.0003.000001.000001.000001");
    f.addAccount(5, "CLIENTES DIVERSOS", "01.001.002.003.0001.000001.000001.000001");
    f.addAccount(6, "CONTA INATIVA", "01.001.002.003.0001.000001.000001.000001", "N");
    f.addAccount(7, "FORNECEDORES NACIONAIS", "02.003.009.015.0001.000001.000001.000001");
    f.addAccount(8, "CONTA DA OUTRA FILIAL", "01.001.001.001.0001.000001.000001.000001", "S", {}, 2);
}

// The reduced codes of the account lines of the output, in order.
QList<int> printedCodes(const ListingFixture& f)
{
    QList<int> codes;
    for (const QList<QByteArray>& page : f.pages()) {
        // The scan starts at index 7, so nothing in the first seven lines of a page is counted.
        for (qsizetype i = 7; i < page.size(); ++i) {
            bool isCode = false;
            // An account line has an integer in columns 15–20 and a non-blank column 58, where the
            // classification starts. For example, "000001" parses to 1. A heading such as "ATIVO"
            // at column 15 fails the integer test.
            const int code = page[i].mid(14, 6).toInt(&isCode);
            if (isCode && page[i].mid(57, 1) != " ")
                codes << code;
        }
    }
    return codes;
}

TEST(ChartListing, ByClassificationWithLevelHeadingsAndPagesNumberedFromPaginaInicial)
{
    // The fixture is given 20 lines per page, so this small chart needs two pages.
    ListingFixture f(20);
    addChart(f);
    f.expectEmission();
    ChartListingParameters p;
    // Page numbers count up from 12, giving FOLHA:12 and FOLHA:13.
    p.firstPage = 12;

    const reporting::ListingOutcome outcome = ChartListing(*f.printer).run(p);
    EXPECT_EQ(outcome.pages, 2);
    // The line count matches the six account lines; headings are not counted.
    EXPECT_EQ(outcome.lines, 6);
    EXPECT_TRUE(testing_support::matchesGoldenFile(f.printed(), "chart/golden/chart_by_classification.txt"));

    const QList<QList<QByteArray>> pages = f.pages();
    ASSERT_EQ(pages.size(), 2);
    // The right-hand field starts at column 90 and is padded to 16, so each line is 105 wide.
    EXPECT_EQ(pages[0][2].mid(89), QByteArray("FOLHA:12").leftJustified(16, ' '));
    EXPECT_EQ(pages[1][2].mid(89), QByteArray("FOLHA:13").leftJustified(16, ' '));
    // The first line of a page carries 3 leading bytes before its columns, hence the offset 3 +
    // 89.
    EXPECT_EQ(pages[0][0].mid(3 + 89), "DATA.:12/03/2025");
    EXPECT_EQ(pages[0][4], reportLine(105, {{15, "CODIGO"}, {22, "DESCRICAO DA CONTA"}, {58, "CLASSIFICACAO"}}));
    // Levels 1 to 4 once, from line 7; level 5 "0001" has no description.
    EXPECT_EQ(pages[0][6], reportLine(105, {{1, "ATIVO"}}));
    EXPECT_EQ(pages[0][7], reportLine(105, {{3, "ATIVO CIRCULANTE"}}));
    EXPECT_EQ(pages[0][8], reportLine(105, {{5, "DISPONIVEL"}}));
    EXPECT_EQ(pages[0][9], reportLine(105, {{7, "CAIXA"}}));
    // The printed classification has nine groups, one more than the eight stored for the account.
    EXPECT_EQ(pages[0][10],
              reportLine(
                  105, {{15, "000001"}, {22, "CAIXA GERAL"}, {58, "01.001.001.001.0001.000001.000001.000001.000001"}}));
    EXPECT_EQ(pages[0][11].mid(14, 30), "000002 ADIANTAMENTO DE CAIXA  ");
    // Same levels 1 to 4, another level 5: the level-5 heading before each account.
    EXPECT_EQ(pages[0][12], reportLine(105, {{7, "BANCOS CONTA MOVIMENTO"}}));
    EXPECT_EQ(pages[0][13], reportLine(105, {{9, "BANCOS OFICIAIS"}}));
    EXPECT_EQ(pages[0][14].mid(14, 6), "000003");
    EXPECT_EQ(pages[0][15], reportLine(105, {{9, "BANCOS PRIVADOS"}}));
    // The last line of a page is LinesPerPage - 3; a heading that would pass
    // LinesPerPage - 4 goes to line 7 of the next page.
    EXPECT_EQ(pages[0][16].mid(14, 6), "000004");
    EXPECT_EQ(pages[0][17], " ");
    EXPECT_EQ(pages[1][6], reportLine(105, {{5, "CREDITOS"}}));
    // Account 6 is left out by its "N" flag and account 8 by its branch.
    EXPECT_EQ(printedCodes(f), (QList<int>{1, 2, 3, 4, 5, 7}));
}

TEST(ChartListing, AuxiliaryClassificationAndBalanceteN)
{
    // The page size is 66 and the output is padded to the full page length, as the size check
    // below shows.
    ListingFixture f(66);
    addChart(f);
    f.expectEmission();
    ChartListingParameters p;
    p.order = ChartListingOrder::ClassificationName;
    p.auxiliaryClassification = true;
    // This brings in account 6, raising the line count to 7.
    p.includeBalanceteN = true;

    const reporting::ListingOutcome outcome = ChartListing(*f.printer).run(p);
    EXPECT_EQ(outcome.lines, 7);
    EXPECT_TRUE(testing_support::matchesGoldenFile(f.printed(), "chart/golden/chart_auxiliary_balancete_n.txt"));

    const QList<QByteArray> page = f.pages().value(0);
    ASSERT_EQ(page.size(), 66);
    EXPECT_EQ(page[2].mid(89), QByteArray("FOLHA:1").leftJustified(16, ' '));
    EXPECT_EQ(
        page[4],
        reportLine(105, {{1, "CLAS.AUXILIAR"}, {15, "CODIGO"}, {22, "DESCRICAO DA CONTA"}, {58, "CLASSIFICACAO"}}));
    // With the auxiliary classification, it takes column 1 and a heading's description starts at
    // column 14 + level: 15 for level 1, 19 for level 5.
    EXPECT_EQ(page[6], reportLine(105, {{1, "1"}, {15, "ATIVO"}}));
    EXPECT_EQ(page[7], reportLine(105, {{1, "1.1"}, {16, "ATIVO CIRCULANTE"}}));
    EXPECT_EQ(page[8], reportLine(105, {{1, "1.1.1"}, {17, "DISPONIVEL"}}));
    EXPECT_EQ(page[9], reportLine(105, {{1, "1.1.1.01"}, {18, "CAIXA"}}));
    // By level codes, then by name; with the auxiliary classification first.
    EXPECT_EQ(page[10].left(57), reportLine(57, {{1, "1.1.1.01.002"}, {15, "000002"}, {22, "ADIANTAMENTO DE CAIXA"}}));
    EXPECT_EQ(page[11].left(28), "1.1.1.01.001  000001 CAIXA G");
    EXPECT_EQ(page[13], reportLine(105, {{1, "1.1.1.02.1"}, {19, "BANCOS OFICIAIS"}}));
    // Codes 2 and 1 swap because within 01.001.001.001.0001 the names sort ADIANTAMENTO before
    // CAIXA.
    EXPECT_EQ(printedCodes(f), (QList<int>{2, 1, 3, 4, 5, 6, 7}));
}

TEST(ChartListing, OrdersAndRanges)
{
    struct Case {
        const char* name;
        ChartListingParameters parameters;
        QList<int> codes;
    };
    // Starts from default parameters and applies one case's changes, so each case states only what
    // it alters.
    auto with = [](auto change) {
        ChartListingParameters p;
        change(p);
        return p;
    };
    const Case cases[] = {
        {"name range",
         with([](auto& p) {
             // The bounds are inclusive by name: CAIXA GERAL and CLIENTES DIVERSOS pass, while
             // BANCO… falls before "C". CONTA INATIVA would fail both the bound and its "N" flag.
             p.order = ChartListingOrder::Name;
             p.nameFrom = "C";
             p.nameTo = "CLIENTES DIVERSOS";
         }),
         {1, 5}},
        {"name, nothing from the start on",
         with([](auto& p) {
             p.order = ChartListingOrder::Name;
             // With no upper name set, no name reaches "ZZ", so the list is empty.
             p.nameFrom = "ZZ";
         }),
         {}},
        {"code range",
         with([](auto& p) {
             p.order = ChartListingOrder::Code;
             p.codeFrom = 2;
             // Code 6 drops out because of its "N" flag, not the bound.
             p.codeTo = 6;
         }),
         {2, 3, 4, 5}},
        {"code range with Balancete N",
         with([](auto& p) {
             p.order = ChartListingOrder::Code;
             p.codeFrom = 5;
             p.includeBalanceteN = true;
         }),
         {5, 6, 7}},
        {"classification up to level 1 = 01", with([](auto& p) { p.classificationTo[0] = "01"; }), {1, 2, 3, 4, 5}},
        {"classification from 01.001.002",
         with([](auto& p) {
             // Account 5 (01.001.002) and account 7 (02…) are at or past this bound; the
             // 01.001.001 accounts fall before it.
             p.classificationFrom[0] = "01";
             p.classificationFrom[1] = "001";
             p.classificationFrom[2] = "002";
         }),
         {5, 7}},
        {"classification and name up to 01.001.001.001",
         with([](auto& p) {
             p.order = ChartListingOrder::ClassificationName;
             p.classificationTo = {"01", "001", "001", "001", "9999", "999999", "999999", "999999", "000000"};
         }),
         {2, 1}},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh fixture, so one case's output never mixes into another's pages.
        ListingFixture f(66);
        addChart(f);
        f.expectEmission();
        ChartListing(*f.printer).run(c.parameters);
        EXPECT_EQ(printedCodes(f), c.codes) << c.name;
    }
}

TEST(ChartListing, OrdersEnableTheirOwnBoxes)
{
    using chart::chartListingBoxUse;
    // Each order enables only the parameter boxes its own range uses.
    EXPECT_TRUE(chartListingBoxUse(ChartListingOrder::Name).name);
    EXPECT_FALSE(chartListingBoxUse(ChartListingOrder::Name).code ||
                 chartListingBoxUse(ChartListingOrder::Name).classification);
    EXPECT_TRUE(chartListingBoxUse(ChartListingOrder::Code).code);
    EXPECT_FALSE(chartListingBoxUse(ChartListingOrder::Code).name ||
                 chartListingBoxUse(ChartListingOrder::Code).classification);
    for (ChartListingOrder order : {ChartListingOrder::Classification, ChartListingOrder::ClassificationName}) {
        EXPECT_TRUE(chartListingBoxUse(order).classification);
        EXPECT_FALSE(chartListingBoxUse(order).code || chartListingBoxUse(order).name);
    }
}

TEST(ChartListing, NoToConfirmaEmissaoWritesNothing)
{
    ListingFixture f;
    addChart(f);
    // The emission question is answered no.
    f.expectEmission(false);
    EXPECT_FALSE(ChartListing(*f.printer).run({}).printed);
    // "<missing>" is what the fixture gives when no output was written at all. An empty output
    // file shows as "" instead, as in the cost-centre test with no cost centres.
    EXPECT_EQ(f.printed(), "<missing>");
}

TEST(ChartListing, BoxesThatAreNoNumbersAreConversionErrors)
{
    // Leading zeros and surrounding blanks are accepted.
    EXPECT_EQ(reporting::listingNumber("00012"), 12);
    EXPECT_EQ(reporting::listingNumber(" 7 "), 7);
    try {
        reporting::listingNumber("12a");
        FAIL() << "no conversion error";
    } catch (const AppError& e) {
        // Any non-digit makes the box a conversion error carrying this message; an empty box
        // throws too.
        EXPECT_EQ(e.message(), "'12a' is not a valid integer value");
    }
    EXPECT_THROW(reporting::listingNumber(""), AppError);
}

}  // namespace
