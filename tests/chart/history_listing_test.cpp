/*
 * Checks the history listing's printed pages. Each test seeds the same seven histories, lets the
 * fixture's printer accept or refuse emission, and runs HistoryListing with parameters that choose
 * the order, the code or name range and the first page number. It then reads the codes back off
 * the pages. Name order still filters by the code range, while code order ignores the name range.
 */
#include "chart/history_listing.h"

#include "chart_listing_fixture.h"
#include "support/golden_file.h"

#include <gtest/gtest.h>

using chart::HistoryListing;
using chart::HistoryListingOrder;
using chart::HistoryListingParameters;

namespace {

void addHistories(ListingFixture& f)
{
    f.addHistory(5, "ADIANTAMENTO A FORNECEDOR");
    f.addHistory(10, "PAGAMENTO DE FORNECEDOR");
    f.addHistory(12, "COMPRA A VISTA");
    f.addHistory(15, "DEPÓSITO BANCÁRIO");
    f.addHistory(20, "RECEBIMENTO DE CLIENTE CONFORME DOCUMENTO FISCAL NUMERO");
    f.addHistory(25, "ESTORNO");
    f.addHistory(30, "TARIFA BANCARIA");
}

// Skips the seven header lines at the top of each page and any blank " " line, then reads the
// six-character code field at offset 10 of every remaining line.
QList<int> printedCodes(const ListingFixture& f)
{
    QList<int> codes;
    for (const QList<QByteArray>& page : f.pages())
        for (qsizetype i = 7; i < page.size(); ++i)
            if (page[i] != " ")
                codes << page[i].mid(10, 6).toInt();
    return codes;
}

TEST(HistoryListing, ByNameSkipsCodesOutsideTheRangeAndGoesOnToNomeFinal)
{
    // With 12 here, the four matching histories take two pages, numbered from 5.
    ListingFixture f(12);
    addHistories(f);
    f.expectEmission();
    HistoryListingParameters p;
    p.codeFrom = 10;
    p.codeTo = 20;
    p.firstPage = 5;

    const reporting::ListingOutcome outcome = HistoryListing(*f.printer).run(p);
    EXPECT_EQ(outcome.pages, 2);
    EXPECT_TRUE(testing_support::matchesGoldenFile(f.printed(), "chart/golden/histories_by_name.txt"));

    const QList<QList<QByteArray>> pages = f.pages();
    ASSERT_EQ(pages.size(), 2);
    // The date label ends in a blank; the date starts one column earlier than
    // the time and page so that its year ends at column 80.
    EXPECT_EQ(pages[0][0].mid(3 + 63), "DATA.: 12/03/2025");
    EXPECT_EQ(pages[0][1].mid(64), QByteArray("HORA.:14:05:09").leftJustified(16, ' '));
    EXPECT_EQ(pages[0][2].mid(64), QByteArray("PAG..:5").leftJustified(16, ' '));
    EXPECT_EQ(pages[1][2].mid(64), QByteArray("PAG..:6").leftJustified(16, ' '));
    EXPECT_EQ(pages[0][4], reportLine(80, {{11, "CODIGO"}, {18, "NOME HISTORICO"}}));
    EXPECT_EQ(pages[0][6], " ");
    EXPECT_EQ(pages[0][7], reportLine(80, {{11, "000012"}, {18, "COMPRA A VISTA"}}));
    EXPECT_EQ(pages[0][8], reportLine(80, {{11, "000015"}, {18, "DEP\xD3SITO BANC\xC1RIO"}}));
    // By name, codes 10 to 20 print as COMPRA (12), DEPÓSITO (15), PAGAMENTO (10), RECEBIMENTO
    // (20). Codes 5, 25 and 30 are skipped while the names run on.
    EXPECT_EQ(printedCodes(f), (QList<int>{12, 15, 10, 20}));
}

TEST(HistoryListing, OrdersAndRanges)
{
    struct Case {
        const char* name;
        HistoryListingParameters parameters;
        QList<int> codes;
    };
    auto with = [](auto change) {
        HistoryListingParameters p;
        change(p);
        return p;
    };
    const Case cases[] = {
        {"whole list by name", {}, {5, 12, 15, 25, 10, 20, 30}},
        {"name range",
         with([](auto& p) {
             // "PAGAMENTO DE FORNECEDOR" sorts after the bare "P", so the range D to P keeps only
             // DEPÓSITO BANCÁRIO (15) and ESTORNO (25).
             p.nameFrom = "D";
             p.nameTo = "P";
         }),
         {15, 25}},
        {"code range; the name range does not apply",
         with([](auto& p) {
             // In code order the X to Y name range would match nothing, yet codes 12 to 25 all
             // print.
             p.order = HistoryListingOrder::Code;
             p.codeFrom = 12;
             p.codeTo = 25;
             p.nameFrom = "X";
             p.nameTo = "Y";
         }),
         {12, 15, 20, 25}},
        {"codes past the field's largest",
         with([](auto& p) {
             p.order = HistoryListingOrder::Code;
             // A start beyond every stored code prints no detail line at all.
             p.codeFrom = 40000;
         }),
         {}},
    };
    for (const Case& c : cases) {
        ListingFixture f(66);
        addHistories(f);
        f.expectEmission();
        HistoryListing(*f.printer).run(c.parameters);
        EXPECT_EQ(printedCodes(f), c.codes) << c.name;
    }
}

TEST(HistoryListing, NoToConfirmaEmissaoWritesNothing)
{
    ListingFixture f;
    addHistories(f);
    // The printer's emission question is answered no, so run reports nothing printed and no output
    // file is created.
    f.expectEmission(false);
    EXPECT_FALSE(HistoryListing(*f.printer).run({}).printed);
    EXPECT_EQ(f.printed(), "<missing>");
}

}  // namespace
