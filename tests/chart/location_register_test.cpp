/*
 * Exercises LocationRegister over the LocalCC table, which moves between a List page and a Record
 * page. Incluir proposes the highest stored code plus one without writing anything, so the row
 * exists only after Gravar. As a result, two workstations including at once get the same code, and
 * the second is refused with a key violation. The list can be ordered and searched by code or
 * description. Alterar and Excluir fail on a row deleted elsewhere, and the failed Excluir reads
 * the list again.
 */
#include "chart/location_register.h"

#include "database/query.h"
#include "support/company_session.h"

#include <gtest/gtest.h>

using chart::LocationRegister;

namespace {

struct LocationFixture : testing_support::CompanySession {
    // Lists LocalCC as "code=description" in code order.
    QStringList stored()
    {
        db::Query q(company.db(), "Select Codigo, Descricao from LocalCC order by Codigo");
        QStringList rows;
        for (q.open(); !q.eof(); q.next())
            rows << q.asString("Codigo") + "=" + q.asString("Descricao");
        return rows;
    }
};

// Same shape as stored(), but built from the register's own rows in their current order.
QStringList listed(const LocationRegister& reg)
{
    QStringList rows;
    for (const auto& row : reg.rows())
        rows << QString::number(row.code) + "=" + row.description;
    return rows;
}

TEST(LocationRegister, NewLocationsTakeTheHighestCodePlusOneAndExistOnlyAfterGravar)
{
    LocationFixture f;
    LocationRegister reg(f.session, f.ui);
    reg.open();
    EXPECT_EQ(reg.page(), LocationRegister::Page::List);

    ASSERT_TRUE(reg.incluir());
    EXPECT_EQ(reg.page(), LocationRegister::Page::Record);
    // The table is empty, so the first proposed code is 1.
    EXPECT_EQ(reg.code(), 1);
    EXPECT_TRUE(f.stored().isEmpty());
    reg.setDescription("Galpao Norte");
    ASSERT_TRUE(reg.gravar());
    EXPECT_EQ(reg.page(), LocationRegister::Page::List);

    ASSERT_TRUE(reg.incluir());
    EXPECT_EQ(reg.code(), 2);
    reg.setDescription("Escritorio");
    // Cancelling the proposed code 2 stores nothing, so the next Incluir proposes 2 again.
    ASSERT_TRUE(reg.cancelar());
    EXPECT_EQ(f.stored(), QStringList{"1=Galpao Norte"});

    ASSERT_TRUE(reg.incluir());
    EXPECT_EQ(reg.code(), 2);
    reg.setDescription("almoxarifado");
    ASSERT_TRUE(reg.gravar());
    EXPECT_EQ(listed(reg), (QStringList{"1=Galpao Norte", "2=almoxarifado"}));
    EXPECT_EQ(reg.rows()[reg.currentRow()].code, 2);
}

TEST(LocationRegister, SearchesAlterarAndExcluir)
{
    LocationFixture f;
    LocationRegister reg(f.session, f.ui);
    reg.open();
    for (const char* description : {"Loja Centro", "almoxarifado", "Deposito"}) {
        reg.incluir();
        reg.setDescription(description);
        reg.gravar();
    }

    reg.setOrder(LocationRegister::Order::Description);
    // Upper-case letters sort before lower-case ones, so "almoxarifado" comes after "Loja Centro".
    EXPECT_EQ(listed(reg), (QStringList{"3=Deposito", "1=Loja Centro", "2=almoxarifado"}));
    // "ALMO" still finds "almoxarifado", so the description search ignores case although the order
    // does not.
    reg.searchDescription("ALMO");
    EXPECT_EQ(reg.rows()[reg.currentRow()].code, 2);

    reg.setOrder(LocationRegister::Order::Code);
    reg.searchCode("3");
    EXPECT_EQ(reg.rows()[reg.currentRow()].code, 3);
    // A non-numeric code search shows the conversion message and leaves the current row where it
    // was.
    reg.searchCode("x");
    EXPECT_EQ(f.ui.lastMessage().text, "'x' is not a valid integer value");
    EXPECT_EQ(reg.rows()[reg.currentRow()].code, 3);

    ASSERT_TRUE(reg.alterar());
    EXPECT_EQ(reg.description(), "Deposito");
    reg.setDescription("Deposito Sul");
    ASSERT_TRUE(reg.gravar());

    // Back on code 1, in code order, for the deletion.
    reg.searchCode("1");
    f.ui.expectConfirm("Confirma exclusão do registro?", true);
    ASSERT_TRUE(reg.excluir());
    EXPECT_EQ(f.stored(), (QStringList{"2=almoxarifado", "3=Deposito Sul"}));
}

TEST(LocationRegister, TwoWorkstationsIncludingAtOnceGetTheSameCodeAndTheSecondPostIsRefused)
{
    LocationFixture f;
    testing_support::OtherWorkstation other(f.company, f.session);

    LocationRegister first(f.session, f.ui);
    LocationRegister second(other.session, other.ui);
    first.open();
    second.open();
    ASSERT_TRUE(first.incluir());
    ASSERT_TRUE(second.incluir());
    // Nothing is stored before Gravar, so both registers see an empty table and propose 1.
    EXPECT_EQ(first.code(), second.code());
    first.setDescription("Primeiro");
    second.setDescription("Segundo");
    ASSERT_TRUE(first.gravar());

    EXPECT_FALSE(second.gravar());
    EXPECT_TRUE(other.ui.lastMessage().text.startsWith("Registro ja existe - Key violation."));
    // The refused row stays on the Record page for the user to change or cancel.
    EXPECT_EQ(second.page(), LocationRegister::Page::Record);
    second.cancelar();
    EXPECT_EQ(f.stored(), QStringList{"1=Primeiro"});
}

TEST(LocationRegister, ALocationDeletedElsewhereIsNeitherChangedNorDeletedAgain)
{
    LocationFixture f;
    testing_support::OtherWorkstation other(f.company, f.session);
    LocationRegister first(f.session, f.ui);
    first.open();
    for (const char* description : {"Loja", "Deposito"}) {
        first.incluir();
        first.setDescription(description);
        first.gravar();
    }
    first.searchCode("1");

    LocationRegister second(other.session, other.ui);
    second.open();
    other.ui.expectConfirm("Confirma exclusão do registro?", true);
    ASSERT_TRUE(second.excluir());

    // The first register's list was read before the deletion and still shows code 1 as current.
    ASSERT_EQ(first.rows()[first.currentRow()].code, 1) << "the list still shows it";
    // Alterar finds the row gone and stays on the list page.
    EXPECT_FALSE(first.alterar());
    EXPECT_EQ(first.page(), LocationRegister::Page::List);
    f.ui.expectConfirm("Confirma exclusão do registro?", true);
    EXPECT_FALSE(first.excluir());
    EXPECT_EQ(listed(first), QStringList{"2=Deposito"}) << "the list is read again";
    EXPECT_EQ(f.stored(), QStringList{"2=Deposito"});
}

}  // namespace
