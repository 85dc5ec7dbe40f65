/*
 * Covers cloneRegisterRow, which copies one row, named by "|"-separated key field names and
 * values, from the session's company into another company picked from the installation's Empresa
 * table. It also covers buildRegisterKey, which turns those names and values into a parameterised
 * select. The fixture builds an installation with three companies and opens two company databases.
 * A scripted picker stands in for the company dialog, and ScriptedUi answers the overwrite
 * question. The tests check a full copy, overwriting only after confirmation, remembering and
 * forgetting the chosen company, and unknown or absent targets. They also check that text keys,
 * including quoted or blank ones, are bound rather than pasted into the statement.
 */
#include "database/database.h"
#include "database/query.h"
#include "database/schema.h"
#include "database/table.h"
#include "registers/register_clone.h"
#include "registers/register_clone_key.h"
#include "session/session_context.h"
#include "support/scripted_ui.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Answers the company pick list from a script and counts how often it was shown.
class ScriptedPicker : public registers::CompanyPicker {
public:
    // Answers are handed out in order, one per pick.
    QStringList answers;
    // Counts how often the pick was asked for, which tells a remembered company apart from a fresh
    // question.
    int shown = 0;

    QString pickCompany(session::SessionContext&) override
    {
        ++shown;
        // An exhausted script answers with an empty string, which the clone reports as no company
        // chosen.
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
};

// An installation with two companies, "ORIGEM" (code 1, the session's) and
// "DESTINO" (code 2), each in its own directory under the home folder.
class CloneFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        installation = db::Database::openInstallation(home.path());
        addCompany(1, "ORIGEM", "dados\\origem");
        addCompany(2, "DESTINO", "dados\\destino");
        // Registered, but its directory is never created, for the missing-directory case.
        addCompany(3, "SEM PASTA", "dados\\nunca_criada");
        QDir(home.path()).mkpath("dados/origem");
        QDir(home.path()).mkpath("dados/destino");
        source = db::Database::openCompany(QDir(home.path()).filePath("dados/origem"));
        destination = db::Database::openCompany(QDir(home.path()).filePath("dados/destino"));
        // The session belongs to ORIGEM, branch 1, the company rows are copied from.
        session.homeFolder = home.path();
        session.installation = installation.get();
        session.company = source.get();
        session.branchCode = 1;
    }

    void addCompany(int code, const QString& name, const QString& directory)
    {
        db::Table empresa(*installation, "Empresa");
        empresa.open();
        empresa.append();
        empresa.setValue("Codigo", code);
        empresa.setValue("Nome", name);
        empresa.setValue("Diretorio", directory);
        empresa.post();
    }

    // Fills text, date, integer, floating-point and boolean fields so the copy can be checked for
    // each type.
    static void addAccount(db::Database& db, int branch, int code, const QString& name)
    {
        db::Table contas(db, "Contas");
        contas.open();
        contas.append();
        contas.setValue("Filial", branch);
        contas.setValue("Cod_Reduz", code);
        contas.setValue("Nome", name);
        contas.setValue("Nivel1", "01");
        contas.setValue("Nivel2", "002");
        contas.setValue("Data_Aquis", QDate(2010, 3, 15));
        contas.setValue("VidaUtil", 60);
        contas.setValue("PercDeprAno", 20.0);
        contas.setValue("CreditaIcms", true);
        contas.post();
    }

    static QString accountName(db::Database& db, int branch, int code)
    {
        db::Table contas(db, "Contas");
        contas.open();
        // Looks the row up by its full key, branch then code, and returns "<missing>" when it is
        // absent.
        return contas.findKey({branch, code}) ? contas.asString("Nome") : QStringLiteral("<missing>");
    }

    bool clone(const QString& keyValues)
    {
        // Passes true to always ask for the company and false to keep any remembered one.
        return registers::cloneRegisterRow(session, ui, picker, "Filial|Cod_Reduz", keyValues, true, false,
                                           "Contas.DB");
    }

    QTemporaryDir home;
    std::unique_ptr<db::Database> installation;
    std::unique_ptr<db::Database> source;
    std::unique_ptr<db::Database> destination;
    session::SessionContext session;
    ScriptedUi ui;
    ScriptedPicker picker;
};

TEST_F(CloneFixture, CopiesEveryFieldIntoACompanyThatLacksTheRow)
{
    addAccount(*source, 1, 42, "CAIXA");
    picker.answers = {"2"};

    EXPECT_TRUE(clone("1|42"));

    db::Table contas(*destination, "Contas");
    contas.open();
    ASSERT_TRUE(contas.findKey({1, 42}));
    EXPECT_EQ(contas.asString("Nome"), "CAIXA");
    EXPECT_EQ(contas.asString("Nivel2"), "002");
    EXPECT_EQ(contas.asDate("Data_Aquis"), QDate(2010, 3, 15));
    EXPECT_EQ(contas.asInteger("VidaUtil"), 60);
    EXPECT_DOUBLE_EQ(contas.asDouble("PercDeprAno"), 20.0);
    EXPECT_TRUE(contas.asBool("CreditaIcms"));
    EXPECT_TRUE(ui.messages().empty());
    // After a successful pick, the picker's inherited rememberedCompany holds "2".
    EXPECT_EQ(picker.rememberedCompany, "2");
}

TEST_F(CloneFixture, ExistingKeyIsOverwrittenOnlyAfterYesAndOnlyThatRow)
{
    addAccount(*source, 1, 42, "CAIXA NOVO");
    addAccount(*destination, 1, 42, "CAIXA ANTIGO");
    // The same code in another branch and another code in the same branch must both survive the
    // overwrite.
    addAccount(*destination, 2, 42, "OUTRA FILIAL");
    addAccount(*destination, 1, 43, "OUTRA CONTA");

    picker.answers = {"2"};
    ui.expectConfirm(registers::clone_text::alreadyExists, false);
    // Refusing the overwrite fails the clone and leaves the old row untouched.
    EXPECT_FALSE(clone("1|42"));
    EXPECT_EQ(accountName(*destination, 1, 42), "CAIXA ANTIGO");

    picker.answers = {"2"};
    ui.expectConfirm(registers::clone_text::alreadyExists, true);
    EXPECT_TRUE(clone("1|42"));
    EXPECT_EQ(accountName(*destination, 1, 42), "CAIXA NOVO");
    EXPECT_EQ(accountName(*destination, 2, 42), "OUTRA FILIAL");
    EXPECT_EQ(accountName(*destination, 1, 43), "OUTRA CONTA");
    db::Table contas(*destination, "Contas");
    contas.open();
    // Still three rows: the matching row was replaced, not added.
    EXPECT_EQ(contas.recordCount(), 3);
}

TEST_F(CloneFixture, RemembersTheCompanyUntilForgotten)
{
    addAccount(*source, 1, 42, "CAIXA");
    picker.answers = {"2"};
    EXPECT_TRUE(clone("1|42"));

    // Not asked again: the remembered company is used.
    ui.expectConfirm(registers::clone_text::alreadyExists, true);
    // With always-ask false, the remembered "2" is used without showing the pick, and the existing
    // row is overwritten after yes.
    EXPECT_TRUE(
        registers::cloneRegisterRow(session, ui, picker, "Filial|Cod_Reduz", "1|42", false, false, "Contas.DB"));
    EXPECT_EQ(picker.shown, 1);

    // Forgotten: asked, and choosing nothing stops with the message.
    EXPECT_FALSE(
        registers::cloneRegisterRow(session, ui, picker, "Filial|Cod_Reduz", "1|42", false, true, "Contas.DB"));
    // Forget discarded the remembered company, so the pick was shown again; with no answers left
    // it returned nothing.
    EXPECT_EQ(picker.shown, 2);
    EXPECT_EQ(ui.lastMessage().text, registers::clone_text::noCompanyChosen);
    EXPECT_EQ(ui.lastMessage().shown, ScriptedUi::Shown::Info);
}

TEST_F(CloneFixture, UnknownCompanyOrMissingDirectoryIsReported)
{
    addAccount(*source, 1, 42, "CAIXA");
    picker.answers = {"9"};
    // Code 9 is not in Empresa.
    EXPECT_FALSE(clone("1|42"));
    EXPECT_EQ(ui.lastMessage().text, registers::clone_text::companyNotFound);

    picker.answers = {"3"};
    // Company 3 exists but its folder does not, so the clone reports an error and does not create
    // the folder.
    EXPECT_FALSE(clone("1|42"));
    EXPECT_EQ(ui.lastMessage().shown, ScriptedUi::Shown::Error);
    EXPECT_FALSE(QDir(QDir(home.path()).filePath("dados/nunca_criada")).exists());
}

TEST_F(CloneFixture, TextKeysAreBoundSoQuotesInThemAreJustCharacters)
{
    // A level code is text: a quote in it must neither break nor change the statement.
    for (db::Database* db : {source.get(), destination.get()}) {
        db::Table level(*db, "Conniv1");
        level.open();
        level.append();
        level.setValue("Filial", 1);
        // Both keys end in a quote and differ only before it, so a statement built by pasting text
        // would break or match the wrong row.
        level.setValue("Nivel1", db == source.get() ? "9'" : "0'");
        level.setValue("Descric1", db == source.get() ? "ORIGEM" : "NAO MUDA");
        level.post();
    }
    picker.answers = {"2"};
    EXPECT_TRUE(registers::cloneRegisterRow(session, ui, picker, "Filial|Nivel1", "1|9'", true, false, "Conniv1.DB"));

    db::Table level(*destination, "Conniv1");
    level.open();
    ASSERT_TRUE(level.findKey({1, "9'"}));
    EXPECT_EQ(level.asString("Descric1"), "ORIGEM");
    ASSERT_TRUE(level.findKey({1, "0'"}));
    // The destination's other quoted key keeps its own description.
    EXPECT_EQ(level.asString("Descric1"), "NAO MUDA");
}

TEST_F(CloneFixture, ABlankTextKeyFindsTheBlankRowOnBothSides)
{
    for (db::Database* db : {source.get(), destination.get()}) {
        db::Table level(*db, "Conniv1");
        level.open();
        level.append();
        level.setValue("Filial", 1);
        level.setValue("Nivel1", "");
        level.setValue("Descric1", db == source.get() ? "EM BRANCO" : "ANTIGA");
        level.post();
    }
    picker.answers = {"2"};
    ui.expectConfirm(registers::clone_text::alreadyExists, true);
    // "1|" ends in an empty value, which must find the blank-keyed row on each side, so the
    // overwrite question is asked. If the clone fails, the streamed text shows the messages.
    EXPECT_TRUE(registers::cloneRegisterRow(session, ui, picker, "Filial|Nivel1", "1|", true, false, "Conniv1.DB"))
        << ui.messageTexts().join(" / ").toStdString();

    db::Table level(*destination, "Conniv1");
    level.open();
    // The blank-keyed row was overwritten, not duplicated.
    EXPECT_EQ(level.recordCount(), 1);
    EXPECT_EQ(level.asString("Descric1"), "EM BRANCO");
}

TEST(RegisterKey, ConditionsFollowTheFieldTypes)
{
    // A layout with an autoincrement key, a short integer, two alpha fields and a date.
    const db::TableDef layout{
        "Exemplo",
        {db::autoInc("Id"), db::shortInt("Filial"), db::alpha("Codigo", 6), db::date("Dia"), db::alpha("Vazio", 3)},
        {"Id"},
        {}};
    // The Codigo value carries a quote and SQL text to show it is bound as a plain string.
    const registers::RegisterKey key =
        registers::buildRegisterKey(layout, "Exemplo.DB", "Id|Filial|Codigo|Dia|Vazio", "7|3|A' or 1=1|15/03/2010|");

    // Id, the autoincrement field, is left out. Each other non-empty value gets a parameter named
    // Chave plus its position in the key list: Filial is second, so :Chave2. An empty value
    // becomes a null-or-empty test with no parameter.
    EXPECT_EQ(key.statement, " Select *from Exemplo.DB Where 0=0 and Filial = :Chave2 and Codigo = :Chave3"
                             " and Dia = :Chave4 and (Vazio is null or Vazio = '') ");
    ASSERT_EQ(key.parameters.size(), 3);
    // The short integer is bound as qlonglong, the date text "15/03/2010" as QDate(2010, 3, 15),
    // and the alpha text unchanged.
    EXPECT_EQ(key.parameters[0].second, QVariant::fromValue<qlonglong>(3));
    EXPECT_EQ(key.parameters[1].second, QVariant(QString("A' or 1=1")));
    EXPECT_EQ(key.parameters[2].second, QVariant(QDate(2010, 3, 15)));
    // fields keeps every key field that entered the condition, the blank one included, and leaves
    // out Id.
    EXPECT_EQ(key.fields, QStringList({"Filial", "Codigo", "Dia", "Vazio"}));
}

}  // namespace
