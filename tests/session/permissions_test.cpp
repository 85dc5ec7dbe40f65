/*
 * Tests the permission lookups of the session layer against a company database seeded by
 * addGroups. hasPermission answers from the user's active groups in a branch, or from the SUP
 * level, and can show a warning through ScriptedUi. permissionAllowsAction decides from two
 * control flags whether a refusal actually blocks. loadPermissionSettings fills those flags and
 * the permission database name from ProgramSettings, and sessionHasPermission reads the groups
 * from that named database when one is set. Every PermissionTest case starts from a fresh
 * TempCompany seeded in SetUp, so each one sees the same groups, memberships and permission
 * catalogue.
 */
#include "database/database.h"
#include "database/table.h"
#include "session/permissions.h"
#include "session/program_settings.h"
#include "session/session_context.h"
#include "support/scripted_ui.h"
#include "support/temp_company.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Values = QList<std::pair<QString, QVariant>>;

// Opens the table, appends one record, sets each listed field in order and posts it, so each call
// adds exactly one row and leaves unlisted fields unset by the test.
void insertRow(db::Database& database, const QString& table, const Values& values)
{
    db::Table t(database, table);
    t.open();
    t.append();
    for (const auto& [field, value] : values)
        t.setValue(field, value);
    t.post();
}

// The expected warnings separate their lines with a carriage return followed by a line feed, and
// the comparisons below are exact, so both characters must match.
const QString crlf = QStringLiteral("\r\n");

// Groups: 1 "Contabil" active, 2 "Antigo" inactive. ANA and O'NEIL are in
// group 1 in branch 1; BIA is in group 2 in branch 1. Group 1 holds
// IncContaCtb and a block; group 2 holds IncContaCtb too.
void addGroups(db::Database& database)
{
    // Group 1 is marked active with "S". Group 2, on the next line, uses "N", and that is the only
    // reason BIA's grant of IncContaCtb does not count in the "only group inactive" case.
    insertRow(database, "GruposUsuarios", {{"CodigoGrupo", 1}, {"DescGrupo", "Contabil"}, {"Ativo", "S"}});
    insertRow(database, "GruposUsuarios", {{"CodigoGrupo", 2}, {"DescGrupo", "Antigo"}, {"Ativo", "N"}});
    insertRow(database, "GruposPorUsuario", {{"CodFilGrupo", 1}, {"CodGrupo", 1}, {"CodUsuario", "ANA"}});
    // The quote in this user code exercises the "bound" case: the code must match its membership
    // row as a value and must not break the lookup.
    insertRow(database, "GruposPorUsuario", {{"CodFilGrupo", 1}, {"CodGrupo", 1}, {"CodUsuario", "O'NEIL"}});
    insertRow(database, "GruposPorUsuario", {{"CodFilGrupo", 1}, {"CodGrupo", 2}, {"CodUsuario", "BIA"}});
    insertRow(database, "PermissoesPorGrupo",
              {{"CodGrupoUsuario", 1}, {"Permissao", "S"}, {"NomePermissao", "IncContaCtb"}, {"DescPermissao", "x"}});
    // The block permission is held by group 1, so ANA holds it.
    // HeldBlockShowsTheBlockAndStillAnswersHeld expects a true answer together with a block
    // warning.
    insertRow(
        database, "PermissoesPorGrupo",
        {{"CodGrupoUsuario", 1}, {"Permissao", "S"}, {"NomePermissao", "Bloqueia(o)ExcLote"}, {"DescPermissao", "x"}});
    insertRow(database, "PermissoesPorGrupo",
              {{"CodGrupoUsuario", 2}, {"Permissao", "S"}, {"NomePermissao", "IncContaCtb"}, {"DescPermissao", "x"}});
    // The Permissoes rows supply the descriptive names that appear in the warnings.
    // ExcluirContaCtb is listed here but granted to no group, so only the SUP level can hold it.
    insertRow(database, "Permissoes", {{"NomePermissao", "IncContaCtb"}, {"DescPermissao", "Incluir conta contábil"}});
    insertRow(database, "Permissoes",
              {{"NomePermissao", "ExcluirContaCtb"}, {"DescPermissao", "Excluir conta contábil"}});
    insertRow(database, "Permissoes",
              {{"NomePermissao", "Bloqueia(o)ExcLote"}, {"DescPermissao", "Bloqueio da exclusão de lote"}});
}

// Builds the exact warning expected for a missing permission: the user code, the description from
// Permissoes and the internal name, separated by blank lines made of two crlf pairs.
QString missingText(const QString& user, const QString& display, const QString& name)
{
    return "O usuário " + user + " não possui permissão de acesso para esta função! " + crlf + crlf +
           "Nome Permissão : " + display + crlf + "Nome Interno   : " + name + crlf + crlf +
           "Entre em contato com o administrador de sistema para que atribua esta permissão ao seu grupo de "
           "usuários!";
}

// Same layout as missingText, but with the block wording, the "Nome Bloqueio" label and a shorter
// closing sentence. Both texts keep the same padding before "Nome Interno".
QString blockText(const QString& user, const QString& display, const QString& name)
{
    return "O usuário " + user + " possui BLOQUEIO de acesso para esta função! " + crlf + crlf +
           "Nome Bloqueio : " + display + crlf + "Nome Interno   : " + name + crlf + crlf +
           "Entre em contato com o administrador de sistema!";
}

class PermissionTest : public ::testing::Test {
protected:
    // Seeding in SetUp gives each test its own copy of the groups, so a test that drops a table or
    // clears messages does not affect the others.
    void SetUp() override { addGroups(company.db()); }

    testing_support::TempCompany company;
    ScriptedUi ui;
};

TEST_F(PermissionTest, AnswersByActiveGroupOfTheBranchOrSuperUserLevel)
{
    struct Case {
        const char* what;
        int branch;
        QString user;
        QString level;
        QString permission;
        bool holds;
    };
    // Each case is traced from addGroups. ANA with branch 2 is refused because her membership row
    // has CodFilGrupo 1. ZE has no membership and holds everything only with the exact level
    // "SUP"; "sup" is refused. The last name would match every row if it were pasted into a query;
    // here it must match none.
    const QList<Case> cases{
        {"member of an active group", 1, "ANA", "", "IncContaCtb", true},
        {"user code with a quote, bound", 1, "O'NEIL", "", "IncContaCtb", true},
        {"grant of another branch", 2, "ANA", "", "IncContaCtb", false},
        {"permission of no group of the user", 1, "ANA", "", "ExcluirContaCtb", false},
        {"only group inactive", 1, "BIA", "", "IncContaCtb", false},
        {"SUP in no group holds everything", 1, "ZE", "SUP", "ExcluirContaCtb", true},
        {"level compared exactly", 1, "ZE", "sup", "ExcluirContaCtb", false},
        {"a name that pasted would widen the query", 1, "ANA", "", "x' or '1'='1", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(session::hasPermission(company.db(), c.branch, c.user, false, c.level, c.permission, ui), c.holds)
            << c.what;
    }
    EXPECT_TRUE(ui.messages().empty()) << "no messages without the show-messages flag";
}

TEST_F(PermissionTest, MissingPermissionShowsItsWarning)
{
    // BIA's only grant comes through inactive group 2, so the answer is false. The warning carries
    // the description "Incluir conta contábil" taken from Permissoes.
    EXPECT_FALSE(session::hasPermission(company.db(), 1, "BIA", true, "", "IncContaCtb", ui));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.lastMessage().shown, ScriptedUi::Shown::Warning);
    EXPECT_EQ(ui.lastMessage().text, missingText("BIA", "Incluir conta contábil", "IncContaCtb"));

    // Clearing messages here lets the next assertion see only what ANA's call produced.
    ui.clearMessages();
    EXPECT_TRUE(session::hasPermission(company.db(), 1, "ANA", true, "", "IncContaCtb", ui));
    EXPECT_TRUE(ui.messages().empty()) << "a held permission says nothing";
}

TEST_F(PermissionTest, HeldBlockShowsTheBlockAndStillAnswersHeld)
{
    // The answer is true because ANA's group holds the block. The warning that comes with it uses
    // the block text, not the missing-permission text.
    EXPECT_TRUE(session::hasPermission(company.db(), 1, "ANA", true, "", "Bloqueia(o)ExcLote", ui));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.lastMessage().shown, ScriptedUi::Shown::Warning);
    EXPECT_EQ(ui.lastMessage().text, blockText("ANA", "Bloqueio da exclusão de lote", "Bloqueia(o)ExcLote"));

    ui.clearMessages();
    // Group 2 holds only IncContaCtb, so BIA does not hold the block. That gives a false answer
    // and no message.
    EXPECT_FALSE(session::hasPermission(company.db(), 1, "BIA", true, "", "Bloqueia(o)ExcLote", ui));
    EXPECT_TRUE(ui.messages().empty()) << "a block not held says nothing";
}

TEST_F(PermissionTest, ReadErrorIsShownAndRefuses)
{
    // Without the Permissoes table the lookup fails. The call must refuse and show an Error, not a
    // Warning. Only the prefix is compared because the rest is the database's own error text.
    company.db().dropTable("Permissoes");
    EXPECT_FALSE(session::hasPermission(company.db(), 1, "ANA", true, "", "IncContaCtb", ui));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.lastMessage().shown, ScriptedUi::Shown::Error);
    EXPECT_TRUE(ui.lastMessage().text.startsWith("Erro na leitura de permissão : IncContaCtb ERRO : "))
        << ui.lastMessage().text.toStdString();
}

TEST_F(PermissionTest, ActionRefusedOnlyWhenBothControlFlagsAreSet)
{
    // BIA in branch 1 holds IncContaCtb only through an inactive group, so every lookup in this
    // test refuses. The cases change only the two flags and the asking mode.
    session::SessionContext s;
    s.company = &company.db();
    s.branchCode = 1;
    s.userCode = "BIA";

    struct Case {
        bool control;
        bool enforced;
        session::PermissionAsking asking;
        bool allowed;
        bool warned;
    };
    using session::PermissionAsking;
    // With Always, every row warns, and the action is blocked only when control and enforced are
    // both true. With OnlyUnderControl and both flags false, nothing is asked, so the action is
    // allowed without a warning.
    const QList<Case> cases{
        {false, false, PermissionAsking::Always, true, true},
        {true, false, PermissionAsking::Always, true, true},
        {false, true, PermissionAsking::Always, true, true},
        {true, true, PermissionAsking::Always, false, true},
        {false, false, PermissionAsking::OnlyUnderControl, true, false},
        {true, true, PermissionAsking::OnlyUnderControl, false, true},
    };
    for (const Case& c : cases) {
        s.permissionControl = c.control;
        s.permissionControlEnforced = c.enforced;
        ui.clearMessages();
        // The control and enforced flags are streamed into the failure message because the cases
        // have no name.
        EXPECT_EQ(session::permissionAllowsAction(s, ui, "IncContaCtb", c.asking), c.allowed)
            << c.control << c.enforced;
        EXPECT_EQ(!ui.messages().empty(), c.warned) << c.control << c.enforced;
    }
}

TEST(PermissionSettings, DefaultToCompanyDatabaseAndNoControl)
{
    QTemporaryDir home;
    session::ProgramSettings settings(home.path());
    session::SessionContext s;
    s.permissionControl = true;
    session::loadPermissionSettings(s, settings);
    EXPECT_FALSE(s.permissionControl);
    EXPECT_FALSE(s.permissionControlEnforced);
    EXPECT_TRUE(s.permissionDatabaseName.isEmpty());

    // The flags are stored as the text "true" and must be read back as booleans.
    settings.setValue(session::permission_settings::controlKey, "true");
    settings.setValue(session::permission_settings::enforcedKey, "true");
    settings.setValue(session::permission_settings::databaseKey, "/suite/permissoes");
    session::loadPermissionSettings(s, settings);
    EXPECT_TRUE(s.permissionControl);
    EXPECT_TRUE(s.permissionControlEnforced);
    EXPECT_EQ(s.permissionDatabaseName, "/suite/permissoes");
}

TEST(PermissionDatabase, NamedFolderHoldsThePermissionTables)
{
    testing_support::TempCompany company;
    testing_support::TempCompany permissions;
    addGroups(permissions.db());
    ScriptedUi ui;
    session::SessionContext s;
    s.company = &company.db();
    s.branchCode = 1;
    s.userCode = "ANA";

    // An empty name means the company database itself is read, and this company was never seeded
    // with groups, so the answer is false.
    s.permissionDatabaseName = "";
    EXPECT_FALSE(session::sessionHasPermission(s, ui, "IncContaCtb")) << "the company has no groups";
    s.permissionDatabaseName = "velkor";
    EXPECT_FALSE(session::sessionHasPermission(s, ui, "IncContaCtb"));
    s.permissionDatabaseName = permissions.directory();
    ui.clearMessages();
    EXPECT_TRUE(session::sessionHasPermission(s, ui, "IncContaCtb"));
    EXPECT_TRUE(ui.messages().empty());

    // A folder that does not exist gives a refusal with the same read-error prefix as a missing
    // table.
    s.permissionDatabaseName = permissions.directory() + "/missing";
    EXPECT_FALSE(session::sessionHasPermission(s, ui, "IncContaCtb"));
    EXPECT_TRUE(ui.lastMessage().text.startsWith("Erro na leitura de permissão : IncContaCtb ERRO : "));
}

}  // namespace
