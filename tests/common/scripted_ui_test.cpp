/*
 * Checks the scripted test double for the user interface. Answers queued with the expect calls are
 * used in order by confirm, okCancel and input, and each is matched against the text being asked.
 * Every message, question and input is recorded for later inspection, while progress texts are
 * kept in a separate list. A question with no script, or with a script of a different kind or
 * text, raises a non-fatal gtest failure and answers no. verifyAllAnswered fails while queued
 * answers remain.
 */
#include "support/scripted_ui.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

TEST(ScriptedUi, RecordsMessagesAndAnswersFromTheScript)
{
    ScriptedUi ui;
    // A scripted text that is part of the asked text matches it, so "Confirma" answers the
    // question "Confirma Emissao".
    ui.expectConfirm("Confirma", true);
    ui.expectOkCancel("outro usuário", false);
    ui.expectInput("Senha", QStringLiteral("segredo"));

    ui.info("Registro ja existe", "Aviso");
    EXPECT_TRUE(ui.confirm("Confirma Emissao", {}, MessageKind::Error));
    EXPECT_FALSE(ui.okCancel("Existe outro usuário alterando este registro", "Registro bloqueado"));
    EXPECT_EQ(ui.input("Empresa", "Senha da empresa", {}, true), QStringLiteral("segredo"));
    ui.progress("Lendo saldo anterior...");

    // Four entries: info, confirm, okCancel and input are recorded here, while the progress text
    // goes only to progressTexts.
    ASSERT_EQ(ui.messages().size(), 4u);
    EXPECT_EQ(ui.messages()[1].kind, MessageKind::Error);
    EXPECT_EQ(ui.messages()[2].caption, "Registro bloqueado");
    EXPECT_TRUE(ui.hasMessage("Registro ja existe"));
    // hasMessage needs the whole text, while hasMessageContaining also accepts a part of it.
    EXPECT_FALSE(ui.hasMessage("Registro ja"));
    EXPECT_TRUE(ui.hasMessageContaining("Registro ja"));
    EXPECT_EQ(ui.lastMessage().shown, ScriptedUi::Shown::Input);
    EXPECT_EQ(ui.progressTexts(), QStringList{"Lendo saldo anterior..."});
    EXPECT_TRUE(ui.verifyAllAnswered());
}

TEST(ScriptedUi, UnscriptedOrMismatchedQuestionsFailAndAnswerNo)
{
    ScriptedUi ui;
    bool answer = true;
    EXPECT_NONFATAL_FAILURE(answer = ui.confirm("Confirma Emissao"), "unscripted confirm");
    EXPECT_FALSE(answer);

    ui.expectConfirm("Confirma Emissao", true);
    EXPECT_NONFATAL_FAILURE(answer = ui.okCancel("Existe outro usuário"), "script expects confirm");
    EXPECT_FALSE(answer);
    EXPECT_NONFATAL_FAILURE(answer = ui.confirm("Apagar lote?"), "script expects confirm");
    EXPECT_FALSE(answer);
    // The two failed questions above did not use up the queued confirm, so it still answers this
    // one.
    EXPECT_TRUE(ui.confirm("Confirma Emissao ?"));

    std::optional<QString> typed = QStringLiteral("x");
    EXPECT_NONFATAL_FAILURE(typed = ui.input("Senha", "Senha"), "unscripted input");
    EXPECT_FALSE(typed);
}

TEST(ScriptedUi, LeftoverAnswersFail)
{
    ScriptedUi ui;
    ui.expectConfirm("Confirma Emissao", true);
    EXPECT_NONFATAL_FAILURE(ui.verifyAllAnswered(), "was never asked");
    // The failing check also drops the leftover answer, so the second call finds nothing left.
    EXPECT_TRUE(ui.verifyAllAnswered());
}
