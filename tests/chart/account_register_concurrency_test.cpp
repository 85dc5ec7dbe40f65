/*
 * Runs two account registers on separate connections to one company to check record locking
 * between workstations. An edit in progress on one blocks edits on the other, closing asks about
 * locked accounts, and simultaneous inclusions propose the same next code. InterleavingUi lets a
 * test run the other workstation's step at the moment the first one is asked a question.
 */
#include "account_fixture.h"

#include "chart/account_register.h"
#include "support/scripted_ui.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using account_testing::AccountCompany;
using chart::AccountRegister;

// A scripted Ui that lets another workstation act while a question is open.
class InterleavingUi : public ScriptedUi {
public:
    // One-shot hook, run just before the scripted answer of the next okCancel.
    std::function<void()> beforeNextOkCancel;

    bool okCancel(const QString& text, const QString& caption = {}) override
    {
        // std::exchange empties the hook before calling it, so an okCancel asked from inside the
        // hook does not run it again.
        if (beforeNextOkCancel)
            std::exchange(beforeNextOkCancel, nullptr)();
        return ScriptedUi::okCancel(text, caption);
    }
};

// Two workstations with the account register open on the same branch.
class TwoWorkstations : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Two accounts of branch 1; both registers open on account 42.
        company.addAccount(1, 42, {{"Nivel1", "01"}});
        company.addAccount(1, 43, {{"Nivel1", "02"}});
        first.open();
        second.open();
        ASSERT_EQ(first.currentCode(), 42);
        ASSERT_EQ(second.currentCode(), 42);
    }

    AccountCompany company;
    std::unique_ptr<db::Database> otherDb = company.openAnotherSession();
    session::SessionContext firstSession = company.makeSession();
    session::SessionContext secondSession = company.makeSession(otherDb.get());
    InterleavingUi firstUi;
    ScriptedUi secondUi;
    AccountRegister first{firstSession, firstUi};
    AccountRegister second{secondSession, secondUi};
};

TEST_F(TwoWorkstations, AnAccountBeingChangedElsewhereCannotBeChangedUntilPosted)
{
    ASSERT_TRUE(second.alterar());
    second.setValue("Nome", "MUDADA NA OUTRA");

    // While the second register holds account 42 in edit, the first register's Alterar fails with
    // the lock message and stays on the browse page.
    EXPECT_FALSE(first.alterar());
    EXPECT_EQ(firstUi.lastMessage().text, "Record locked by another user.");
    EXPECT_EQ(first.page(), AccountRegister::Page::Browse);

    ASSERT_TRUE(second.gravar());
    ASSERT_TRUE(first.alterar()) << "the lock is gone once the other workstation posted";
    // Once posted, the other workstation's new name is what the first register reads when it
    // edits.
    EXPECT_EQ(first.text("Nome"), "MUDADA NA OUTRA");
    EXPECT_TRUE(first.cancelar());
}

TEST_F(TwoWorkstations, ClosingAsksAboutALockedAccountAndRetriesAfterTheOtherPosts)
{
    ASSERT_TRUE(second.alterar());
    second.setValue("Nome", "MUDADA NA OUTRA");

    // The first question is answered OK after the other workstation posted.
    firstUi.beforeNextOkCancel = [this] { ASSERT_TRUE(second.gravar()); };
    // The hook posts the other edit before this OK answer, so the retry on close finds the account
    // free.
    firstUi.expectOkCancel("Existe outro usuário alterando este registro", true);
    ASSERT_TRUE(first.close());

    EXPECT_EQ(firstUi.lastMessage().caption, "Registro bloqueado");
    EXPECT_EQ(company.accountText(1, 42, "Nome"), "MUDADA NA OUTRA");
    // Closing writes full level codes. Nivel9 becomes the code padded to six digits and an unset
    // level such as Nivel2 becomes zeros, for the locked account as for 43.
    EXPECT_EQ(company.accountText(1, 42, "Nivel9"), "000042");
    EXPECT_EQ(company.accountText(1, 42, "Nivel2"), "000");
    EXPECT_EQ(company.accountText(1, 43, "Nivel9"), "000043");
}

TEST_F(TwoWorkstations, ClosingSkipsALockedAccountOnCancel)
{
    ASSERT_TRUE(second.alterar());
    firstUi.expectOkCancel("Existe outro usuário alterando este registro", false);
    ASSERT_TRUE(first.close());

    // Cancelling the question skips account 42, so its Nivel9 stays empty.
    EXPECT_EQ(company.accountText(1, 42, "Nivel9"), "") << "the locked account keeps its fields";
    EXPECT_EQ(company.accountText(1, 43, "Nivel9"), "000043") << "the walk goes on";
    EXPECT_TRUE(second.cancelar());
}

TEST_F(TwoWorkstations, BothIncludingGetTheSameCodeAndTheSecondSaveIsADuplicate)
{
    ASSERT_TRUE(first.incluir());
    ASSERT_TRUE(second.incluir());
    // Both propose 44, one past the highest posted code 43, because neither inclusion is posted
    // yet. The second save then violates the key.
    EXPECT_EQ(first.value("Cod_Reduz").toLongLong(), 44);
    EXPECT_EQ(second.value("Cod_Reduz").toLongLong(), 44);
    first.setValue("Nome", "PRIMEIRA");
    second.setValue("Nome", "SEGUNDA");
    ASSERT_TRUE(first.gravar());
    EXPECT_FALSE(second.gravar());
    EXPECT_TRUE(secondUi.lastMessage().text.startsWith("Registro ja existe - Key violation."));
    EXPECT_EQ(company.accountText(1, 44, "Nome"), "PRIMEIRA");
    EXPECT_TRUE(second.cancelar());
}

}  // namespace
