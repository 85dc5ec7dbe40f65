#include "database/engine_error.h"
#include "database/query.h"
#include "database/record_editing.h"
#include "database/table.h"
#include "support/scripted_ui.h"
#include "support/temp_company.h"

#include <gtest/gtest.h>

#include <functional>

using db::Table;
using testing_support::TempCompany;

namespace {

// A scripted Ui that lets the other workstation act while a question is on
// the screen, before the scripted answer is given.
class UiWithActionBeforeAnswer : public ScriptedUi {
public:
    std::function<void()> beforeNextAnswer;

    bool okCancel(const QString& text, const QString& caption) override
    {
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
    ui.expectOkCancel(lockedText, true);   // still held: asked again
    ui.expectOkCancel(lockedText, true);
    ui.beforeNextAnswer = [&] {
        ui.beforeNextAnswer = [&] { holder.post(); };
    };

    ASSERT_TRUE(db::editWithRetry(table, ui));
    EXPECT_EQ(table.state(), Table::State::Edit);
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.messages()[0].caption, QStringLiteral("Registro bloqueado"));
    EXPECT_EQ(ui.messages()[0].text, lockedText);

    EXPECT_EQ(table.asString("HNome"), QStringLiteral("Pagamento de A"));
    table.setValue("HNome", QStringLiteral("Pagamento de B"));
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

    EXPECT_FALSE(db::editWithRetry(table, ui));
    EXPECT_EQ(table.state(), Table::State::Browse);
    EXPECT_EQ(table.asInteger("HCodigo"), 1);
    EXPECT_EQ(storedHistory(company.db(), 1), QStringLiteral("Pagamento"));
    // The holder keeps its lock and can still post.
    holder.setValue("HNome", QStringLiteral("Pagamento de A"));
    EXPECT_NO_THROW(holder.post());
}

TEST_F(RecordEditing, DuplicateKeyIsShownWithTableNameAndRowStaysInInsertForCorrection)
{
    Table table(company.db(), "Histcon");
    table.open();
    table.insert();
    table.setValue("HCodigo", 2);
    table.setValue("HNome", QStringLiteral("Repetido"));

    EXPECT_FALSE(db::postAndSave(table, ui));
    const ScriptedUi::Message shown = ui.lastMessage();
    EXPECT_EQ(shown.shown, ScriptedUi::Shown::Info);
    EXPECT_EQ(shown.text, QStringLiteral("Registro ja existe - Key violation.") + QChar(13)
                              + QStringLiteral("Tabela : Histcon"));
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
    table.open();   // browsing: nothing to post

    EXPECT_FALSE(db::postAndSave(table, ui));
    EXPECT_EQ(ui.lastMessage().shown, ScriptedUi::Shown::Error);
    EXPECT_EQ(ui.lastMessage().text, db::engine_text::notEditing);
}

TEST_F(RecordEditing, SwitchIndexReordersAndKeepsTheCurrentRow)
{
    Table table(company.db(), "Histcon");
    table.open();
    ASSERT_TRUE(table.findKey({3}));

    ASSERT_TRUE(db::switchIndex(table, QStringLiteral("Nome"), ui));
    EXPECT_TRUE(table.active());
    EXPECT_EQ(table.indexName(), QStringLiteral("Nome"));
    EXPECT_EQ(table.asInteger("HCodigo"), 3);
    table.next();
    EXPECT_EQ(table.asString("HNome"), QStringLiteral("Pagamento"));

    // Already on it, and back to the primary index.
    EXPECT_TRUE(db::switchIndex(table, QStringLiteral("Nome"), ui));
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
    const QString question = QStringLiteral("Impossivel mudar chave:Data do arquivo:Histcon,tentar novamente");
    ui.expectConfirm(question, true);
    ui.expectConfirm(question, false);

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
    EXPECT_EQ(table.indexName(), QString());
    EXPECT_EQ(table.asInteger("HCodigo"), 2);
}

TEST_F(RecordEditing, SwitchIndexSucceedsWhenUserRetriesAfterExclusiveUseEnds)
{
    Table exclusive(*otherSession, "Histcon");
    exclusive.setExclusive(true);
    exclusive.open();

    Table table(company.db(), "Histcon");
    ui.expectConfirm(QStringLiteral("Impossivel mudar chave:Nome do arquivo:Histcon,tentar novamente"), true);
    ui.beforeNextAnswer = [&] { exclusive.close(); };

    ASSERT_TRUE(db::switchIndex(table, QStringLiteral("Nome"), ui));
    EXPECT_TRUE(table.active());
    EXPECT_EQ(table.asString("HNome"), QStringLiteral("Abertura"));
}

} // namespace
