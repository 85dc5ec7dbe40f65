/*
 * Checks the record-editing helpers against a second session on the same company, which holds or
 * deletes rows the way another workstation would. editWithRetry puts a row into edit mode. While
 * the row is locked it asks the user whether to retry, or, when the Ui answers by itself, keeps
 * retrying within the database's retry policy bound. postAndSave shows duplicate keys and other
 * post failures and keeps the row for correction. switchIndex reorders a table and keeps its
 * current row. UiWithActionBeforeAnswer lets a test act on the other session at the moment a
 * question is shown, between two attempts.
 */
#include "database/engine_error.h"
#include "database/query.h"
#include "database/record_editing.h"
#include "database/table.h"
#include "support/scripted_ui.h"
#include "support/temp_company.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

using db::Table;
using testing_support::TempCompany;

namespace {

// A scripted Ui that lets the other workstation act while a question is on
// the screen, before the scripted answer is given.
class UiWithActionBeforeAnswer : public ScriptedUi {
public:
    // Runs once at the next question and is then cleared. Assigning it again from inside the
    // action moves the action to the following question.
    std::function<void()> beforeNextAnswer;
    bool automatic = false;  // answers by itself, like the command line with --yes

    bool answersAutomatically() const override { return automatic; }

    bool okCancel(const QString& text, const QString& caption) override
    {
        // The action runs before the scripted answer is returned, so the other session has already
        // acted when the helper tries again.
        runAction();
        return ScriptedUi::okCancel(text, caption);
    }
    bool confirm(const QString& text, const QString& caption, MessageKind kind) override
    {
        runAction();
        return ScriptedUi::confirm(text, caption, kind);
    }

private:
    void runAction()
    {
        // std::exchange empties the slot before calling the action, so an action that assigns a
        // new one is not overwritten.
        if (auto action = std::exchange(beforeNextAnswer, nullptr))
            action();
    }
};

const QString lockedText = QStringLiteral("Existe outro usuário alterando este registro");

void addHistory(Table& table, int code, const QString& text)
{
    table.insert();
    table.setValue("HCodigo", code);
    table.setValue("HNome", text);
    table.post();
}

QString storedHistory(db::Database& db, int code)
{
    db::Query q(db, QStringLiteral("Select HNome from Histcon where HCodigo = :Codigo"));
    q.bind(QStringLiteral("Codigo"), code);
    q.open();
    return q.eof() ? QStringLiteral("<none>") : q.asString(QStringLiteral("HNome"));
}

class RecordEditing : public ::testing::Test {
protected:
    void SetUp() override
    {
        Table table(company.db(), "Histcon");
        table.open();
        addHistory(table, 1, QStringLiteral("Pagamento"));
        addHistory(table, 2, QStringLiteral("Abertura"));
        addHistory(table, 3, QStringLiteral("Compra"));
    }

    TempCompany company;
    // A second connection to the same company plays the other workstation. It is initialised after
    // company, which is declared first.
    std::unique_ptr<db::Database> otherSession = company.openAnotherSession();
    UiWithActionBeforeAnswer ui;
};

TEST_F(RecordEditing, EditOfRowHeldElsewhereSucceedsWhenUserRetriesAfterTheOtherPosts)
{
    Table holder(*otherSession, "Histcon");
    holder.open();
    ASSERT_TRUE(holder.findKey({1}));
    holder.edit();
    holder.setValue("HNome", QStringLiteral("Pagamento de A"));

    Table table(company.db(), "Histcon");
    table.open();
    ASSERT_TRUE(table.findKey({1}));
    ui.expectOkCancel(lockedText, true);  // still held: asked again
    ui.expectOkCancel(lockedText, true);
    // The first question only arms the next action, and the holder posts at the second question.
    // So the first retry still finds the row locked and the second gets it.
    ui.beforeNextAnswer = [&] { ui.beforeNextAnswer = [&] { holder.post(); }; };

    ASSERT_TRUE(db::editWithRetry(table, ui));
    // After the retry the table is in edit mode and shows the name the holder posted.
    EXPECT_EQ(table.state(), Table::State::Edit);
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.messages()[0].caption, QStringLiteral("Registro bloqueado"));
    EXPECT_EQ(ui.messages()[0].text, lockedText);

    EXPECT_EQ(table.asString("HNome"), QStringLiteral("Pagamento de A"));
    table.setValue("HNome", QStringLiteral("Pagamento de B"));
    // Saving B over the holder's A, as read through the other session, shows the row was read
    // again after the lock ended.
    ASSERT_TRUE(db::postAndSave(table, ui));
    EXPECT_EQ(storedHistory(*otherSession, 1), QStringLiteral("Pagamento de B"));
}

TEST_F(RecordEditing, CancelOnLockedRowGivesUpAndChangesNothing)
{
    Table holder(*otherSession, "Histcon");
    holder.open();
    ASSERT_TRUE(holder.findKey({1}));
    holder.edit();

    Table table(company.db(), "Histcon");
    table.open();
    ASSERT_TRUE(table.findKey({1}));
    ui.expectOkCancel(lockedText, false);

    // Cancel gives false and leaves the table browsing on the same row.
    EXPECT_FALSE(db::editWithRetry(table, ui));
    EXPECT_EQ(table.state(), Table::State::Browse);
    EXPECT_EQ(table.asInteger("HCodigo"), 1);
    EXPECT_EQ(storedHistory(company.db(), 1), QStringLiteral("Pagamento"));
    // The holder keeps its lock and can still post.
    holder.setValue("HNome", QStringLiteral("Pagamento de A"));
    EXPECT_NO_THROW(holder.post());
}

TEST_F(RecordEditing, AnAutomaticAnswerWaitsUpToTheBoundThenGivesUpWithOneMessageAndNoQuestion)
{
    Table holder(*otherSession, "Histcon");
    holder.open();
    ASSERT_TRUE(holder.findKey({1}));
    holder.edit();
    // A short bound keeps the test quick: 400 ms in all, with pauses of 20 ms up to 100 ms.
    company.db().setRetryPolicy({.firstPauseMs = 20, .longestPauseMs = 100, .boundMs = 400});
    ui.automatic = true;

    Table table(company.db(), "Histcon");
    table.open();
    ASSERT_TRUE(table.findKey({1}));
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(db::editWithRetry(table, ui));
    // The helper must not give up before the bound; the upper limit only catches waiting that
    // never ends.
    EXPECT_GE(timer.elapsed(), 400);
    EXPECT_LT(timer.elapsed(), 3000);

    ASSERT_EQ(ui.messages().size(), 1u) << ui.messageTexts().join(" / ").toStdString();
    EXPECT_EQ(ui.messages()[0].shown, ScriptedUi::Shown::Error);
    EXPECT_EQ(ui.messages()[0].caption, QStringLiteral("Registro bloqueado"));
    // The 400 ms bound appears as 0,4 s with a decimal comma, followed by a carriage return and
    // the table name.
    EXPECT_EQ(ui.messages()[0].text, lockedText + QStringLiteral(" - desistindo após 0,4 s de espera") + QChar(13) +
                                         QStringLiteral("Tabela : Histcon"));
    EXPECT_EQ(table.state(), Table::State::Browse);
    holder.setValue("HNome", QStringLiteral("Pagamento de A"));
    EXPECT_NO_THROW(holder.post());
}

TEST_F(RecordEditing, AnAutomaticAnswerGetsTheRowOnceAnotherProcessLetsItGoWithinTheBound)
{
    // The pipe lets the child tell the parent once it holds the row, so the parent never tries
    // before the lock exists.
    int toParent[2];
    ASSERT_EQ(pipe(toParent), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The other workstation holds the row for a moment and ends.
        close(toParent[0]);
        // Any failure in the child is swallowed. If no byte was written, the parent's read gets 0
        // and its assertion fails.
        try {
            auto session = db::Database::openCompany(company.directory());
            Table t(*session, "Histcon");
            t.open();
            if (t.findKey({1})) {
                t.edit();
                const char ready = 'L';
                (void)!write(toParent[1], &ready, 1);
                usleep(300 * 1000);
            }
        } catch (...) {
        }
        // _exit ends the child without running exit handlers or static destructors inherited from
        // the parent.
        _exit(0);
    }
    close(toParent[1]);
    char ready = 0;
    // Blocks until the child holds the row.
    ASSERT_EQ(read(toParent[0], &ready, 1), 1);
    close(toParent[0]);

    // A 10 s bound covers the child's 300 ms hold, and finishing under 5 s shows the helper stops
    // waiting once the row is free.
    company.db().setRetryPolicy({.firstPauseMs = 20, .longestPauseMs = 200, .boundMs = 10000});
    ui.automatic = true;
    Table table(company.db(), "Histcon");
    table.open();
    ASSERT_TRUE(table.findKey({1}));
    QElapsedTimer timer;
    timer.start();
    EXPECT_TRUE(db::editWithRetry(table, ui));
    EXPECT_LT(timer.elapsed(), 5000);
    EXPECT_TRUE(ui.messages().empty()) << ui.messageTexts().join(" / ").toStdString();
    // Cancelling releases the row before the child is reaped.
    table.cancel();
    int status = 0;
    waitpid(child, &status, 0);
}

TEST_F(RecordEditing, OnlyALockRefusalIsTriedAgainAnyOtherFailureIsShownAtOnce)
{
    company.db().setRetryPolicy({.firstPauseMs = 20, .longestPauseMs = 200, .boundMs = 5000});
    // Each pass uses its own row, code 2 or code 3, because each pass deletes the row it edits.
    for (const bool automatic : {false, true}) {
        SCOPED_TRACE(automatic ? "answers by itself" : "asks the user");
        ui.automatic = automatic;
        ui.clearMessages();
        Table table(company.db(), "Histcon");
        table.open();
        ASSERT_TRUE(table.findKey({automatic ? 3 : 2}));
        Table other(*otherSession, "Histcon");
        other.open();
        ASSERT_TRUE(other.findKey({automatic ? 3 : 2}));
        // Deleting the row makes the edit fail with an error that is not a lock refusal.
        other.remove();

        QElapsedTimer timer;
        timer.start();
        EXPECT_FALSE(db::editWithRetry(table, ui));
        // Finishing in under a second against a 5 s bound shows that no retry was made.
        EXPECT_LT(timer.elapsed(), 1000);
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(ui.messages()[0].shown, ScriptedUi::Shown::Error);
        EXPECT_EQ(ui.messages()[0].text, db::engine_text::recordDeleted);
        EXPECT_EQ(table.state(), Table::State::Browse);
    }
}

TEST_F(RecordEditing, DuplicateKeyIsShownWithTableNameAndRowStaysInInsertForCorrection)
{
    Table table(company.db(), "Histcon");
    table.open();
    table.insert();
    table.setValue("HCodigo", 2);
    table.setValue("HNome", QStringLiteral("Repetido"));

    // Code 2 already exists, so the post fails with a key violation, shown as information rather
    // than as an error.
    EXPECT_FALSE(db::postAndSave(table, ui));
    const ScriptedUi::Message shown = ui.lastMessage();
    EXPECT_EQ(shown.shown, ScriptedUi::Shown::Info);
    EXPECT_EQ(shown.text,
              QStringLiteral("Registro ja existe - Key violation.") + QChar(13) + QStringLiteral("Tabela : Histcon"));
    // The insert stays open so the key can be corrected and posted again, as the lines below do.
    EXPECT_EQ(table.state(), Table::State::Insert);
    EXPECT_EQ(storedHistory(*otherSession, 2), QStringLiteral("Abertura"));

    table.setValue("HCodigo", 4);
    ASSERT_TRUE(db::postAndSave(table, ui));
    EXPECT_EQ(table.state(), Table::State::Browse);
    EXPECT_EQ(storedHistory(*otherSession, 4), QStringLiteral("Repetido"));
}

TEST_F(RecordEditing, OtherPostFailureIsShownAsErrorWithEngineText)
{
    Table table(company.db(), "Histcon");
    table.open();  // browsing: nothing to post

    // Posting while browsing fails, and the engine's not-editing text is shown as an error.
    EXPECT_FALSE(db::postAndSave(table, ui));
    EXPECT_EQ(ui.lastMessage().shown, ScriptedUi::Shown::Error);
    EXPECT_EQ(ui.lastMessage().text, db::engine_text::notEditing);
}

TEST_F(RecordEditing, SwitchIndexReordersAndKeepsTheCurrentRow)
{
    Table table(company.db(), "Histcon");
    table.open();
    ASSERT_TRUE(table.findKey({3}));

    // Row 3, "Compra", stays current after the switch, and in name order the row after it is
    // "Pagamento".
    ASSERT_TRUE(db::switchIndex(table, QStringLiteral("Nome"), ui));
    EXPECT_TRUE(table.active());
    EXPECT_EQ(table.indexName(), QStringLiteral("Nome"));
    EXPECT_EQ(table.asInteger("HCodigo"), 3);
    table.next();
    EXPECT_EQ(table.asString("HNome"), QStringLiteral("Pagamento"));

    // Already on it, and back to the primary index.
    EXPECT_TRUE(db::switchIndex(table, QStringLiteral("Nome"), ui));
    // The empty name returns to the primary index. The current row, code 1 after the next() above,
    // is kept, and the next row in code order is 2.
    ASSERT_TRUE(db::switchIndex(table, QString(), ui));
    EXPECT_EQ(table.asInteger("HCodigo"), 1);
    table.next();
    EXPECT_EQ(table.asInteger("HCodigo"), 2);
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(RecordEditing, SwitchToUnknownIndexAsksAfterTwoSilentRetriesAndGivesUpOnNo)
{
    Table table(company.db(), "Histcon");
    table.open();
    ASSERT_TRUE(table.findKey({2}));
    // The question text names the index and the table.
    const QString question = QStringLiteral("Impossivel mudar chave:Data do arquivo:Histcon,tentar novamente");
    ui.expectConfirm(question, true);
    ui.expectConfirm(question, false);

    // Answering yes to the first question leads to another failure and a second question. No then
    // ends the switch, and an advice message is recorded as the third entry.
    EXPECT_FALSE(db::switchIndex(table, QStringLiteral("Data"), ui));
    ASSERT_EQ(ui.messages().size(), 3u);
    for (int i : {0, 1}) {
        EXPECT_EQ(ui.messages()[i].shown, ScriptedUi::Shown::Confirm);
        EXPECT_EQ(ui.messages()[i].kind, MessageKind::Error);
        EXPECT_EQ(ui.messages()[i].text, question);
    }
    EXPECT_EQ(ui.messages()[2].text, QStringLiteral("Sair do programa e entrar novamente"));
    // The table is left on its former index and row.
    EXPECT_TRUE(table.active());
    // After the failed switch the table keeps its empty, primary index name and the row with code
    // 2.
    EXPECT_EQ(table.indexName(), QString());
    EXPECT_EQ(table.asInteger("HCodigo"), 2);
}

TEST_F(RecordEditing, SwitchIndexSucceedsWhenUserRetriesAfterExclusiveUseEnds)
{
    Table exclusive(*otherSession, "Histcon");
    // The exclusive open on the other session keeps this session from opening the table.
    exclusive.setExclusive(true);
    exclusive.open();

    Table table(company.db(), "Histcon");
    // This table is never opened here, so switchIndex opens it, and its first attempt fails
    // because of the exclusive use.
    ui.expectConfirm(QStringLiteral("Impossivel mudar chave:Nome do arquivo:Histcon,tentar novamente"), true);
    // Closing the exclusive table while the question is shown lets the retry that follows yes
    // succeed.
    ui.beforeNextAnswer = [&] { exclusive.close(); };

    ASSERT_TRUE(db::switchIndex(table, QStringLiteral("Nome"), ui));
    EXPECT_TRUE(table.active());
    // With no earlier row to keep, the table lands on the first name in order, "Abertura".
    EXPECT_EQ(table.asString("HNome"), QStringLiteral("Abertura"));
}

}  // namespace
