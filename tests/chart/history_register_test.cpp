/*
 * Drives HistoryRegister over the Histcon table of a company session on branch 2. Codes are asked
 * for at Incluir and checked at once, but a new history reaches the table only at Gravar, together
 * with its text and an optional account picked from the branch's Contas. The tests also cover a
 * key taken by another session before Gravar and the grid's text order. They check the clone and
 * pick-list requests the register hands on as well.
 */
#include "chart/history_register.h"

#include "database/query.h"
#include "support/company_session.h"
#include "support/sign_on_fixture.h"

#include <gtest/gtest.h>

using chart::HistoryRegister;

namespace {

struct HistoryFixture : testing_support::CompanySession {
    // Puts the session on branch 2, which the account pick list's where clause carries below.
    HistoryFixture() : CompanySession(2) {}

    void addHistory(db::Database& database, int code, const QString& text)
    {
        testing_support::addRow(database, "Histcon", {{"HCodigo", code}, {"HNome", text}});
    }

    // Lists Histcon as "code=text/account" in code order. A row with no account leaves the part
    // after the slash empty.
    QStringList stored()
    {
        db::Query q(company.db(), "Select HCodigo, HNome, HContaCtb from Histcon order by HCodigo");
        q.open();
        QStringList rows;
        for (; !q.eof(); q.next())
            rows << q.asString("HCodigo") + "=" + q.asString("HNome") + "/" + q.asString("HContaCtb");
        return rows;
    }
};

QStringList textsOf(const HistoryRegister& reg)
{
    QStringList texts;
    for (const auto& row : reg.rows())
        texts << row.text;
    return texts;
}

TEST(HistoryRegister, ExistingCodeIsRefusedAndNoRowIsStarted)
{
    HistoryFixture f;
    f.addHistory(f.company.db(), 5, "Pagamento");
    HistoryRegister reg(f.session, f.ui);
    reg.open();

    f.ui.expectInput("Codigo", "5");
    EXPECT_FALSE(reg.incluir());
    // An existing code is reported as an Info message, an unusable one as an Error.
    EXPECT_EQ(f.ui.lastMessage().text, "Codigo ja existe");
    EXPECT_EQ(f.ui.lastMessage().shown, ScriptedUi::Shown::Info);
    EXPECT_FALSE(reg.editing());

    // 40000 is refused as invalid just as letters are.
    for (const char* typed : {"abc", "40000"}) {
        f.ui.expectInput("Codigo", QString(typed));
        EXPECT_FALSE(reg.incluir());
        EXPECT_EQ(f.ui.lastMessage().text, "Codigo invalido");
        EXPECT_EQ(f.ui.lastMessage().shown, ScriptedUi::Shown::Error);
    }
    EXPECT_EQ(f.stored(), QStringList{"5=Pagamento/"});
}

TEST(HistoryRegister, ANewHistoryIsStoredOnlyAtGravarWithThePickedAccount)
{
    HistoryFixture f;
    f.addHistory(f.company.db(), 1, "Recebimento");
    HistoryRegister reg(f.session, f.ui);
    reg.open();

    f.ui.expectInput("Codigo", "7");
    ASSERT_TRUE(reg.incluir());
    EXPECT_TRUE(reg.including());
    // Incluir writes nothing yet, so only the seeded row is stored.
    EXPECT_EQ(f.stored().size(), 1);
    reg.setText("Apropriação de juros");
    reg.setAccount("1234");
    EXPECT_EQ(reg.account(), "1234");
    ASSERT_TRUE(reg.gravar());
    EXPECT_EQ(f.stored(), (QStringList{"1=Recebimento/", "7=Apropriação de juros/1234"}));
    // Shown in the order of the texts.
    EXPECT_EQ(textsOf(reg), (QStringList{"Apropriação de juros", "Recebimento"}));
    // After Gravar the grid is re-sorted by text, and the new row, code 7, is current.
    EXPECT_EQ(reg.rows()[reg.currentRow()].code, 7);

    // An empty pick clears the account.
    reg.alterar();
    reg.setAccount("");
    reg.gravar();
    EXPECT_EQ(f.stored().value(1), "7=Apropriação de juros/");
}

TEST(HistoryRegister, CancelarAfterIncluirLeavesNothing)
{
    HistoryFixture f;
    HistoryRegister reg(f.session, f.ui);
    reg.open();
    f.ui.expectInput("Codigo", "9");
    reg.incluir();
    reg.setText("Nada");
    reg.cancelar();
    EXPECT_FALSE(reg.editing());
    EXPECT_TRUE(f.stored().isEmpty());
    EXPECT_TRUE(reg.rows().isEmpty());
}

TEST(HistoryRegister, ACodeStoredElsewhereMeanwhileIsRefusedAtGravarAndTheRowStaysEditable)
{
    HistoryFixture f;
    HistoryRegister reg(f.session, f.ui);
    reg.open();
    f.ui.expectInput("Codigo", "3");
    reg.incluir();
    reg.setText("Meu");

    // A second session stores code 3 between this register's Incluir and Gravar.
    auto other = f.company.openAnotherSession();
    f.addHistory(*other, 3, "Do outro");

    // The clash surfaces only as a key violation at Gravar. The row is kept open so the user can
    // change it or cancel.
    EXPECT_FALSE(reg.gravar());
    EXPECT_TRUE(f.ui.lastMessage().text.startsWith("Registro ja existe - Key violation."));
    EXPECT_TRUE(reg.editing());
    reg.cancelar();
    EXPECT_EQ(f.stored(), QStringList{"3=Do outro/"});
}

TEST(HistoryRegister, ExcluirCloneAndPickList)
{
    HistoryFixture f;
    f.addHistory(f.company.db(), 4, "B");
    f.addHistory(f.company.db(), 8, "A");
    HistoryRegister reg(f.session, f.ui);
    reg.open();
    // Rows are in text order, A (8) then B (4), so row 1 is code 4, the key the clone request
    // carries.
    reg.setCurrentRow(1);

    const auto request = reg.cloneRequest();
    // The key field is spelled "Hcodigo", and the table file keeps its mixed case and extension.
    EXPECT_EQ(request.keyNames, "Hcodigo");
    EXPECT_EQ(request.keyValues, "4");
    EXPECT_EQ(request.tableFile, "Histcon.DB");
    EXPECT_TRUE(request.alwaysAsk);
    EXPECT_FALSE(request.forget);

    const auto pick = reg.accountPickList();
    EXPECT_EQ(pick.select, " SELECT Cod_Reduz as Codigo, NOME as Descricao FROM \"Contas.DB\" Contas ");
    // The account pick list is limited to the session's branch and allows a single pick.
    EXPECT_EQ(pick.where, "where Filial = 2");
    EXPECT_EQ(pick.maximum, 1);
    EXPECT_EQ(pick.codeColumn, "Cod_Reduz");
    EXPECT_EQ(pick.descriptionColumn, "NOME");

    f.ui.expectConfirm("Confirma eliminação desta historico ?", true);
    EXPECT_TRUE(reg.excluir());
    EXPECT_EQ(f.stored(), QStringList{"8=A/"});
}

}  // namespace
