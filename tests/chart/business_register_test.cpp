/*
 * Tests BusinessRegister on the Negocio rows of the signed-on branch (branch 1, user ANA). Incluir
 * asks for a code and stores the row at once, gravar then writes the description and an audit row,
 * and excluir refuses a business that the branch's Loteictb lines still use. Results are read back
 * as sorted "code=description" texts and as the month's audit rows for the window, in insertion
 * order.
 */
#include "chart/business_register.h"

#include "database/query.h"
#include "database/table.h"
#include "register_fixture.h"
#include "support/sign_on_fixture.h"

#include <gtest/gtest.h>

using chart::BusinessRegister;

namespace {

struct BusinessFixture : AuditedRegisterFixture {
    void addBusiness(int branch, int code, const QString& description)
    {
        testing_support::addRow(company.db(), "Negocio",
                                {{"Filial", branch}, {"CodNegocio", code}, {"Descricao", description}});
    }

    void addEntryLines(int branch, int business, int count)
    {
        // The lines share lot number and lot type; only the branch and the business code matter
        // for the use count.
        db::Table t(company.db(), "Loteictb");
        t.open();
        for (int i = 0; i < count; ++i) {
            t.insert();
            t.setValue("Filial", branch);
            t.setValue("Num_Lote", 1);
            t.setValue("Tipo_Lote", 1);
            t.setValue("CodNegocio", business);
            t.post();
        }
    }

    QStringList stored(int branch)
    {
        // Ordered by code, so a test can compare whole lists; a row with an empty description
        // reads as "3=".
        db::Query q(company.db(), "Select CodNegocio, Descricao from Negocio where Filial = :F order by CodNegocio");
        q.bind("F", branch);
        q.open();
        QStringList rows;
        for (; !q.eof(); q.next())
            rows << q.asString("CodNegocio") + "=" + q.asString("Descricao");
        return rows;
    }

    // "action|log" of the month's audit rows of the business window.
    QStringList auditRows()
    {
        // The audit table is named after the current month; when it does not exist yet, no audit
        // has been written, so the list is empty.
        const QString table = session::auditLogTableName(QDate::currentDate());
        if (!company.db().tableExists(table))
            return {};
        // Ordering by AutoInc gives the rows in the order they were written, so value(1) is the
        // second entry.
        db::Query q(company.db(), QStringLiteral("Select Acao, Log, Usuario from %1 where Janela = 'FoCadNegocios'"
                                                 " order by AutoInc")
                                      .arg(table));
        q.open();
        QStringList rows;
        for (; !q.eof(); q.next())
            rows << q.asString("Acao") + "|" + q.asString("Log") + "|" + q.asString("Usuario");
        return rows;
    }
};

// The code is stored as soon as Incluir succeeds, before gravar; gravar writes an "I" audit row
// and a later alteration writes an "E" row.
TEST(BusinessRegister, IncluirStoresTheCodeAtOnceAndGravarWritesTheDescriptionAndTheAuditEntry)
{
    BusinessFixture f;
    BusinessRegister reg(f.session, f.ui);
    reg.open();

    f.ui.expectInput("Codigo", "3");
    EXPECT_TRUE(reg.incluir());
    ASSERT_TRUE(reg.editing());
    EXPECT_EQ(f.stored(1), QStringList{"3="});
    reg.setDescription("Varejo");
    EXPECT_TRUE(reg.gravar());
    EXPECT_EQ(f.stored(1), QStringList{"3=Varejo"});
    EXPECT_EQ(f.auditRows(),
              QStringList{"I|Inclusão de cadastro de negócio |Filial: 1|Codigo: 3|Descrição: Varejo|ANA"});

    reg.alterar();
    EXPECT_EQ(reg.mode(), QChar('A'));
    reg.setDescription("Atacado");
    reg.gravar();
    EXPECT_EQ(f.auditRows().value(1), "E|Edição de cadastro de negócio |Filial: 1|Codigo: 3|Descrição: Atacado|ANA");
}

// A duplicate or non-numeric code refuses the inclusion with a message; cancelling after a
// successful Incluir keeps the row with its code but writes no audit row.
TEST(BusinessRegister, ExistingCodeAndCancelledInclusion)
{
    BusinessFixture f;
    f.addBusiness(1, 3, "Varejo");
    BusinessRegister reg(f.session, f.ui);
    reg.open();

    f.ui.expectInput("Codigo", "3");
    EXPECT_FALSE(reg.incluir());
    EXPECT_TRUE(f.ui.hasMessage("Negócio ja existe"));
    EXPECT_FALSE(reg.editing());

    f.ui.expectInput("Codigo", "x");
    EXPECT_FALSE(reg.incluir());
    EXPECT_TRUE(f.ui.hasMessage("Codigo invalido"));

    // Cancelar after Incluir keeps the row stored with its code.
    f.ui.expectInput("Codigo", "4");
    reg.incluir();
    reg.setDescription("Nada");
    reg.cancelar();
    EXPECT_EQ(f.stored(1), (QStringList{"3=Varejo", "4="}));
    EXPECT_TRUE(f.auditRows().isEmpty());
}

TEST(BusinessRegister, ABusinessInUseIsNotDeletedAndTheMessageNamesTheCount)
{
    BusinessFixture f;
    f.addBusiness(1, 3, "Varejo");
    f.addEntryLines(1, 3, 12);
    // These 5 lines of branch 2 are left out, so the message counts 12, not 17.
    f.addEntryLines(2, 3, 5);  // another branch's lines do not count
    BusinessRegister reg(f.session, f.ui);
    reg.open();

    f.ui.expectConfirm("Confirma eliminação deste negócio ?", true);
    EXPECT_FALSE(reg.excluir());
    EXPECT_EQ(f.ui.lastMessage().text,
              QString("Uma ou mais ocorrências impedem que o negócio seja excluido : \r\r"
                      "Encontrada(s) 12 ocorrencia(s) do NEGÓCIO selecionado em lançamentos contabeis"));
    EXPECT_EQ(f.stored(1), QStringList{"3=Varejo"});
    EXPECT_TRUE(f.auditRows().isEmpty());
}

TEST(BusinessRegister, AnUnusedBusinessIsLoggedAndDeleted)
{
    BusinessFixture f;
    f.addBusiness(1, 3, "Varejo");
    f.addBusiness(1, 4, "Atacado");
    f.addEntryLines(1, 4, 1);
    BusinessRegister reg(f.session, f.ui);
    reg.open();
    // Row 0 is code 3, because rows are sorted by code; code 4 has an entry line, code 3 has none.
    reg.setCurrentRow(0);

    // Declining the confirmation makes excluir return false and delete nothing.
    f.ui.expectConfirm("Confirma eliminação deste negócio ?", false);
    EXPECT_FALSE(reg.excluir());
    f.ui.expectConfirm("Confirma eliminação deste negócio ?", true);
    EXPECT_TRUE(reg.excluir());
    EXPECT_EQ(f.stored(1), QStringList{"4=Atacado"});
    EXPECT_EQ(f.auditRows(),
              QStringList{"X|Exclusão de cadastro de negócio |Filial: 1|Codigo: 3|Descrição: Varejo|ANA"});
}

// Branch 1 has no rows, so excluir returns false without asking or showing anything.
TEST(BusinessRegister, EmptyBranchDeletesNothingAndAsksNothing)
{
    BusinessFixture f;
    f.addBusiness(2, 1, "Outra filial");
    BusinessRegister reg(f.session, f.ui);
    reg.open();
    EXPECT_TRUE(reg.rows().isEmpty());
    EXPECT_FALSE(reg.excluir());
    EXPECT_TRUE(f.ui.messages().empty());
}

// With permission control enforced, Incluir is refused with a message naming the missing function
// "IncNegocio" and stores nothing; a user of level "SUP" then passes.
TEST(BusinessRegister, UnderPermissionControlAMissingPermissionRefusesTheAction)
{
    BusinessFixture f;
    f.session.permissionControl = true;
    f.session.permissionControlEnforced = true;
    BusinessRegister reg(f.session, f.ui);
    reg.open();
    EXPECT_FALSE(reg.incluir());
    EXPECT_TRUE(f.ui.hasMessageContaining("não possui permissão de acesso para esta função!"));
    EXPECT_TRUE(f.ui.hasMessageContaining("IncNegocio"));
    EXPECT_TRUE(f.stored(1).isEmpty());

    // A user of level "SUP" holds every permission.
    f.session.userLevel = "SUP";
    f.ui.expectInput("Codigo", "1");
    EXPECT_TRUE(reg.incluir());
    EXPECT_TRUE(reg.editing());
}

}  // namespace
