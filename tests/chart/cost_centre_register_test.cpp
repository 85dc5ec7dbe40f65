/*
 * Exercises the cost-centre register end to end against a company database. Each test seeds rows
 * through the listing fixture, opens a CostCentreRegister on the fixture's session, and scripts
 * the answers on the fixture's ui before the call that asks for them. It then checks the grid, the
 * control states and the stored Centcust rows. The register stores a new row with its code at
 * Incluir, refuses codes already used in the session's branch, orders and searches the grid, and
 * on Fechar offers a listing printed in the grid's order.
 */
#include "chart/cost_centre_register.h"

#include "chart_listing_fixture.h"
#include "database/query.h"
#include "register_fixture.h"

#include <gtest/gtest.h>

using chart::CostCentreOrder;
using chart::CostCentreRegister;

namespace {

// Reads the whole Centcust table for every branch, ordered by branch then code, as
// "branch/code=description@location". A blank description or location leaves nothing between the
// separators, as in "1/000012=@".
QStringList stored(db::Database& database)
{
    db::Query q(database, "Select Filial, COD_CCUSTO, DESC_CUSTO, Cod_Local from Centcust order by Filial, COD_CCUSTO");
    QStringList rows;
    for (q.open(); !q.eof(); q.next())
        rows << q.asString("Filial") + "/" + q.asString("COD_CCUSTO") + "=" + q.asString("DESC_CUSTO") + "@" +
                    q.asString("Cod_Local");
    return rows;
}

TEST(CostCentreRegister, CodesAreStoredAsTypedAtIncluirAndCheckedInTheBranch)
{
    ListingFixture f;
    f.addCostCentre(2, "7", "OUTRA FILIAL");
    CostCentreRegister reg(f.session, f.ui);
    reg.open();
    // The grid is empty although the table holds a branch-2 row, because it shows only the
    // session's branch; the stored rows below show that branch is 1.
    EXPECT_TRUE(reg.rows().isEmpty());

    // Stored with its code at once; Cancelar leaves it without a description.
    f.ui.expectInput("Codigo", "000012");
    ASSERT_TRUE(reg.incluir());
    EXPECT_TRUE(reg.editing());
    // While a row is edited, the edit panel and Gravar are enabled and Incluir and the grid are
    // not.
    EXPECT_TRUE(reg.controls().editPanel && reg.controls().gravar && !reg.controls().incluir && !reg.controls().grid);
    EXPECT_EQ(stored(f.company.db()), (QStringList{"1/000012=@", "2/7=OUTRA FILIAL@"}));
    ASSERT_TRUE(reg.cancelar());

    f.ui.expectInput("Codigo", "12");
    ASSERT_TRUE(reg.incluir());
    reg.setName("VENDAS");
    reg.setLocation(3);
    // Gravar fills in the row Incluir already stored, so no second row appears for code 12.
    ASSERT_TRUE(reg.gravar());
    EXPECT_FALSE(reg.editing());
    EXPECT_EQ(stored(f.company.db()), (QStringList{"1/000012=@", "1/12=VENDAS@3", "2/7=OUTRA FILIAL@"}));

    // The branch's codes only: "7" of branch 2 is free here.
    f.ui.expectInput("Codigo", "7");
    ASSERT_TRUE(reg.incluir());
    reg.cancelar();

    struct Refusal {
        QString typed;
        QString message;
    };
    // "12" and "000012" are each refused as existing because both were stored above. The rest are
    // refused as invalid, including eleven digits whose value is only 1. Streaming the typed text
    // names the failing case.
    for (const Refusal& r : {Refusal{"12", "Codigo ja existe"}, Refusal{"000012", "Codigo ja existe"},
                             Refusal{"abc", "Codigo invalido"}, Refusal{"", "Codigo invalido"},
                             Refusal{"1 2", "Codigo invalido"}, Refusal{"00000000001", "Codigo invalido"}}) {
        f.ui.expectInput("Codigo", r.typed);
        EXPECT_FALSE(reg.incluir()) << r.typed.toStdString();
        EXPECT_EQ(f.ui.lastMessage().text, r.message) << r.typed.toStdString();
    }
    // With no answer to the code question, Incluir stops and stores nothing.
    f.ui.expectInput("Codigo", std::nullopt);
    EXPECT_FALSE(reg.incluir());
    // Codes order as text, so "000012" comes before "12" and "12" before "7". The cancelled "7" is
    // still listed because Cancelar after Incluir keeps the stored row.
    EXPECT_EQ(codesOf(reg), (QStringList{"000012", "12", "7"}));
}

TEST(CostCentreRegister, SearchOrdersTheGridAndPositionsOnTheNearestKey)
{
    ListingFixture f;
    f.addCostCentre(1, "10", "PRODUCAO");
    f.addCostCentre(1, "20", "ADMINISTRACAO");
    f.addCostCentre(1, "30", "VENDAS");
    CostCentreRegister reg(f.session, f.ui);
    reg.open();
    EXPECT_EQ(codesOf(reg), (QStringList{"10", "20", "30"}));
    reg.search("25");
    // "25" is not a stored code, so the search lands on the next key, "30".
    EXPECT_EQ(reg.rows()[reg.currentRow()].code, "30");

    reg.setOrder(CostCentreOrder::Description);
    // ADMINISTRACAO, PRODUCAO, VENDAS gives codes 20, 10, 30.
    EXPECT_EQ(codesOf(reg), (QStringList{"20", "10", "30"}));
    reg.search("P");
    EXPECT_EQ(reg.name(), "PRODUCAO");
    reg.setCurrentRow(0);
    EXPECT_EQ(reg.name(), "ADMINISTRACAO");
}

TEST(CostCentreRegister, AlterarGravarAndExcluir)
{
    ListingFixture f;
    f.addCostCentre(1, "10", "PRODUCAO");
    f.addCostCentre(1, "20", "VENDAS");
    CostCentreRegister reg(f.session, f.ui);
    reg.open();
    reg.setCurrentRow(1);
    ASSERT_TRUE(reg.alterar());
    reg.setName("VENDAS EXTERNAS");
    ASSERT_TRUE(reg.gravar());
    EXPECT_EQ(stored(f.company.db()), (QStringList{"1/10=PRODUCAO@", "1/20=VENDAS EXTERNAS@"}));

    reg.setCurrentRow(0);
    f.ui.expectConfirm("Confirma eliminação deste centro de custo ?", false);
    // Answering no leaves the row in place and makes Excluir return false.
    EXPECT_FALSE(reg.excluir());
    f.ui.expectConfirm("Confirma eliminação deste centro de custo ?", true);
    EXPECT_TRUE(reg.excluir());
    EXPECT_EQ(stored(f.company.db()), QStringList{"1/20=VENDAS EXTERNAS@"});
    EXPECT_EQ(codesOf(reg), QStringList{"20"});
}

TEST(CostCentreRegister, ASecondWorkstationIsToldTheCodeExistsBeforeTheDescriptionIsTyped)
{
    ListingFixture f;
    testing_support::OtherWorkstation other(f.company, f.session);

    CostCentreRegister first(f.session, f.ui);
    CostCentreRegister second(other.session, other.ui);
    first.open();
    second.open();
    f.ui.expectInput("Codigo", "5");
    // The first workstation's Incluir has already stored code 5 at this point.
    ASSERT_TRUE(first.incluir());

    other.ui.expectInput("Codigo", "5");
    // The second workstation is refused at the code question itself, before any description is
    // typed.
    EXPECT_FALSE(second.incluir());
    EXPECT_EQ(other.ui.lastMessage().text, "Codigo ja existe");
    first.cancelar();
}

TEST(CostCentreRegister, FecharAsksForTheListingAndPrintsItInTheGridOrder)
{
    ListingFixture f;
    f.addCostCentre(1, "1", "VENDAS");
    f.addCostCentre(1, "2", "ADMINISTRACAO");
    {
        CostCentreRegister reg(f.session, f.ui);
        reg.open();
        reg.setOrder(CostCentreOrder::Description);
        f.ui.expectConfirm("Imprimir relatório dos centros de custo ?", true);
        // Answers the printer's own emission question so that the listing is actually written.
        f.expectEmission();
        EXPECT_TRUE(reg.fechar(*f.printer));
        EXPECT_FALSE(reg.isOpen());
        const QList<QByteArray> page = f.pages().value(0);
        // A page is 66 lines long. The first detail line is at index 6 and shows ADMINISTRACAO
        // because the grid was in description order.
        ASSERT_EQ(page.size(), 66);
        EXPECT_TRUE(page[6].startsWith("2           ADMINISTRACAO"));
    }
    {
        // Removing the earlier output lets "<missing>" prove that this Fechar printed nothing.
        QFile::remove(f.outputPath());
        CostCentreRegister reg(f.session, f.ui);
        reg.open();
        f.ui.expectConfirm("Imprimir relatório dos centros de custo ?", false);
        EXPECT_TRUE(reg.fechar(*f.printer));
        EXPECT_FALSE(reg.isOpen());
        EXPECT_EQ(f.printed(), "<missing>");
    }
}

}  // namespace
