/*
 * Checks LevelRegister, which edits one level table of the chart, chosen by levelDefinition, for
 * the session's branch. Incluir asks for a numeric code, pads it with zeros to the level's width,
 * and refuses it if it is too long, invalid or already used in the branch. Otherwise it stores the
 * row at once, so another workstation is refused the same code. Cancelar or closing then deletes
 * that row, while Cancelar after Alterar discards only the changes. Alterar waits on a row locked
 * elsewhere, and the grid moves from code to description order after the first inclusion.
 */
#include "chart/level_register.h"

#include "database/query.h"
#include "database/table.h"
#include "register_fixture.h"
#include "support/sign_on_fixture.h"

#include <gtest/gtest.h>

using chart::levelDefinition;
using chart::LevelRegister;

namespace {

struct LevelFixture : testing_support::CompanySession {
    // Seeds a row through the level's own table and field names, so one helper serves every level.
    void addRow(int level, int branch, const QString& code, const QString& description)
    {
        const auto& d = levelDefinition(level);
        testing_support::addRow(company.db(), d.tableFile,
                                {{"Filial", branch}, {d.codeField, code}, {d.descriptionField, description}});
    }

    // Reads one branch's codes straight from Conniv plus the level number, in code order, without
    // going through the register.
    QStringList storedCodes(int level, int branch)
    {
        const auto& d = levelDefinition(level);
        db::Query q(
            company.db(),
            QStringLiteral("Select %1 from Conniv%2 where Filial = :F order by %1").arg(d.codeField).arg(level));
        q.bind("F", branch);
        q.open();
        QStringList codes;
        for (; !q.eof(); q.next())
            codes << q.asString(d.codeField);
        return codes;
    }
};

struct CodeCase {
    int level;
    QString typed;
    QString stored;  // empty: refused with "Codigo invalido"
};

class LevelCodeLimits : public testing::TestWithParam<CodeCase> {};

TEST_P(LevelCodeLimits, TypedCodeIsStoredWithLeadingZerosOrRefused)
{
    const CodeCase c = GetParam();
    LevelFixture f;
    LevelRegister reg(levelDefinition(c.level), f.session, f.ui);
    reg.open();

    f.ui.expectInput("Codigo", c.typed);
    // Incluir returns true and the mode is 'I' even when the code is then refused; editing() tells
    // the two outcomes apart.
    EXPECT_TRUE(reg.incluir());
    EXPECT_EQ(reg.mode(), QChar('I'));
    if (c.stored.isEmpty()) {
        EXPECT_TRUE(f.ui.hasMessage("Codigo invalido"));
        EXPECT_EQ(f.ui.lastMessage().shown, ScriptedUi::Shown::Error);
        EXPECT_FALSE(reg.editing());
        EXPECT_TRUE(f.storedCodes(c.level, 1).isEmpty());
        return;
    }
    ASSERT_TRUE(reg.editing());
    // Stored with its code before the description is typed.
    EXPECT_EQ(f.storedCodes(c.level, 1), QStringList{c.stored});
    reg.setDescription("Descrição");
    reg.setAuxiliary("1.1");
    EXPECT_TRUE(reg.gravar());
    EXPECT_FALSE(reg.editing());
    ASSERT_EQ(reg.rows().size(), 1);
    EXPECT_EQ(reg.rows()[0].code, c.stored);
    EXPECT_EQ(reg.rows()[0].description, "Descrição");
    EXPECT_EQ(reg.rows()[0].auxiliary, "1.1");
}

// Level 1 pads to two digits and refuses "100". Level 4 pads to three and level 7 to six. "1000"
// is refused at level 3, "10000" at level 5 and "1000000" at level 8. Letters and a minus sign are
// refused.
INSTANTIATE_TEST_SUITE_P(AllLevels, LevelCodeLimits,
                         testing::Values(CodeCase{1, "7", "07"}, CodeCase{1, "99", "99"}, CodeCase{1, "100", ""},
                                         CodeCase{1, "abc", ""}, CodeCase{1, "-1", ""}, CodeCase{2, "999", "999"},
                                         CodeCase{3, "1000", ""}, CodeCase{4, "5", "005"}, CodeCase{5, "9999", "9999"},
                                         CodeCase{5, "10000", ""}, CodeCase{6, "999999", "999999"},
                                         CodeCase{7, "42", "000042"}, CodeCase{8, "999999", "999999"},
                                         CodeCase{8, "1000000", ""}));

TEST(LevelRegister, IncluirThenCancelarLeavesNoRowBehindAndTheCodeIsTakenMeanwhile)
{
    LevelFixture f;
    f.addRow(2, 1, "001", "Ativo");
    LevelRegister reg(levelDefinition(2), f.session, f.ui);
    reg.open();

    f.ui.expectInput("Codigo", "5");
    // Incluir of "5" already stores "005", so the row exists while the description is being typed.
    reg.incluir();
    ASSERT_TRUE(reg.editing());
    reg.setDescription("Passivo");

    // Another workstation asking for the same code meanwhile is refused.
    testing_support::OtherWorkstation other(f.company, f.session);
    {
        LevelRegister second(levelDefinition(2), other.session, other.ui);
        second.open();
        // "005" as typed equals the stored padded code, so the clash is found.
        other.ui.expectInput("Codigo", "005");
        second.incluir();
        EXPECT_TRUE(other.ui.hasMessage("Codigo ja existe"));
        EXPECT_FALSE(second.editing());
    }

    // Cancelar after Incluir deletes the row Incluir stored, leaving only "001".
    EXPECT_TRUE(reg.cancelar());
    EXPECT_FALSE(reg.editing());
    EXPECT_EQ(f.storedCodes(2, 1), QStringList{"001"});
    EXPECT_EQ(codesOf(reg), QStringList{"001"});
}

TEST(LevelRegister, ExistingCodeIsRefusedAndOnlyTheBranchRowsAreShown)
{
    LevelFixture f;
    f.addRow(1, 1, "01", "Ativo");
    f.addRow(1, 2, "02", "Outra filial");
    LevelRegister reg(levelDefinition(1), f.session, f.ui);
    reg.open();
    EXPECT_EQ(codesOf(reg), QStringList{"01"});

    f.ui.expectInput("Codigo", "1");
    reg.incluir();
    // "1" pads to "01", which branch 1 already has.
    EXPECT_TRUE(f.ui.hasMessage("Codigo ja existe"));
    EXPECT_EQ(f.ui.lastMessage().shown, ScriptedUi::Shown::Info);
    EXPECT_FALSE(reg.editing());
    EXPECT_EQ(f.storedCodes(1, 1), QStringList{"01"});

    // Code 02 of branch 2 does not stop branch 1 from taking it.
    f.ui.expectInput("Codigo", "2");
    reg.incluir();
    EXPECT_TRUE(reg.editing());
    reg.gravar();
    // Gravar posts the row Incluir stored, even though no description was set.
    EXPECT_EQ(f.storedCodes(1, 1), (QStringList{"01", "02"}));
}

TEST(LevelRegister, ShownInCodeOrderUntilTheFirstInclusionThenByDescription)
{
    LevelFixture f;
    f.addRow(3, 1, "001", "Zeta");
    f.addRow(3, 1, "002", "Alfa");
    LevelRegister reg(levelDefinition(3), f.session, f.ui);
    reg.open();
    EXPECT_EQ(codesOf(reg), (QStringList{"001", "002"}));

    f.ui.expectInput("Codigo", "3");
    reg.incluir();
    reg.setDescription("Meio");
    reg.gravar();
    EXPECT_TRUE(reg.orderedByDescription());
    // After the first inclusion the grid is by description: Alfa (002), Meio (003), Zeta (001),
    // with the new row current.
    EXPECT_EQ(codesOf(reg), (QStringList{"002", "003", "001"}));
    EXPECT_EQ(reg.rows()[reg.currentRow()].code, "003");

    // A second inclusion keeps the description order.
    f.ui.expectInput("Codigo", "4");
    reg.incluir();
    reg.setDescription("Beta");
    reg.gravar();
    EXPECT_EQ(codesOf(reg), (QStringList{"002", "004", "003", "001"}));
}

TEST(LevelRegister, CancelledQuestionChangesNothing)
{
    LevelFixture f;
    LevelRegister reg(levelDefinition(1), f.session, f.ui);
    reg.open();
    f.ui.expectInput("Codigo", std::nullopt);
    EXPECT_FALSE(reg.incluir());
    EXPECT_EQ(reg.mode(), QChar(' '));
    // A dismissed code question leaves the mode blank and keeps the code order.
    EXPECT_FALSE(reg.orderedByDescription());
}

TEST(LevelRegister, AlterarWaitsForTheLockAndCancelarDiscardsTheChange)
{
    LevelFixture f;
    f.addRow(4, 1, "010", "Caixa");
    auto otherDb = f.company.openAnotherSession();
    db::Table held(*otherDb, "Conniv4");
    held.open();
    // Holding Conniv4's only row in edit on another session makes it locked for this register.
    held.edit();

    LevelRegister reg(levelDefinition(4), f.session, f.ui);
    reg.open();
    // Answering Cancel to the lock message gives up, so Alterar fails without entering editing.
    f.ui.expectOkCancel("Existe outro usuário alterando este registro", false);
    EXPECT_FALSE(reg.alterar());
    EXPECT_FALSE(reg.editing());

    held.cancel();
    // With the lock released, Alterar succeeds in mode 'A'.
    EXPECT_TRUE(reg.alterar());
    EXPECT_EQ(reg.mode(), QChar('A'));
    EXPECT_FALSE(reg.controls().incluir);
    EXPECT_FALSE(reg.controls().fechar);
    EXPECT_TRUE(reg.controls().gravar);
    reg.setDescription("Bancos");
    reg.cancelar();
    EXPECT_EQ(reg.rows()[0].description, "Caixa");
    EXPECT_EQ(f.storedCodes(4, 1), QStringList{"010"});  // Cancelar after Alterar deletes nothing

    reg.alterar();
    reg.setDescription("Bancos");
    reg.gravar();
    EXPECT_EQ(reg.rows()[0].description, "Bancos");
}

TEST(LevelRegister, ExcluirAsksAndDeletesTheCurrentRow)
{
    LevelFixture f;
    f.addRow(5, 1, "0001", "Um");
    f.addRow(5, 1, "0002", "Dois");
    LevelRegister reg(levelDefinition(5), f.session, f.ui);
    reg.open();
    // Row 1 in code order is "0002".
    reg.setCurrentRow(1);

    f.ui.expectConfirm("Confirma eliminação desta nivel ?", false);
    EXPECT_FALSE(reg.excluir());
    f.ui.expectConfirm("Confirma eliminação desta nivel ?", true);
    EXPECT_TRUE(reg.excluir());
    EXPECT_EQ(f.storedCodes(5, 1), QStringList{"0001"});
}

TEST(LevelRegister, CloneRequestNamesTheBranchAndCodeAndTheUpperCaseFile)
{
    LevelFixture f;
    f.addRow(6, 1, "000123", "Seis");
    LevelRegister reg(levelDefinition(6), f.session, f.ui);
    reg.open();
    const auto request = reg.cloneRequest();
    EXPECT_EQ(request.keyNames, "Filial|Nivel6");
    EXPECT_EQ(request.keyValues, "1|000123");
    // The file name comes upper-cased here, unlike the history register's "Histcon.DB". The key
    // joins branch and code with "|".
    EXPECT_EQ(request.tableFile, "CONNIV6.DB");
    EXPECT_TRUE(request.alwaysAsk);
    EXPECT_FALSE(request.forget);
}

TEST(LevelRegister, ClosingWhileIncludingRemovesTheNewRow)
{
    LevelFixture f;
    {
        LevelRegister reg(levelDefinition(7), f.session, f.ui);
        reg.open();
        f.ui.expectInput("Codigo", "8");
        reg.incluir();
        ASSERT_TRUE(reg.editing());
        // Closing mid-inclusion deletes the row Incluir stored, as Cancelar would.
        reg.close();
    }
    EXPECT_TRUE(f.storedCodes(7, 1).isEmpty());
}

}  // namespace
