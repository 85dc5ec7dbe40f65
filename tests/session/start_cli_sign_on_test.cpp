// The command line signs on as the desktop program does: company with its
// password, branch with access check 40, passwords from the environment or
// asked without echo.

#include "database/table.h"
#include "session/cli_sign_on.h"
#include "support/scripted_ui.h"
#include "support/sign_on_fixture.h"

#include <gtest/gtest.h>

using session::CliSignOnRequest;
using session::signOnFromCommandLine;
using testing_support::addRow;

namespace {

namespace env = session::sign_on_environment;

class CliSignOnTest : public ::testing::Test {
protected:
    // ALFA has no password and one branch. BETA has a password and two branches both named LOJA,
    // the second with variant 75, plus an access row for function 40 that asks for a user, and
    // user ANA.
    CliSignOnTest()
    {
        home.addCompany(1, QStringLiteral("Alfa"), QStringLiteral("ALFA"));
        home.addCompany(2, QStringLiteral("Beta"), QStringLiteral("BETA"), QStringLiteral("b3ta"));
        alfa = home.openCompany(QStringLiteral("ALFA"));
        beta = home.openCompany(QStringLiteral("BETA"));
        addRow(*alfa, "Filial", {{"Filial", 1}, {"Nome", "MATRIZ"}});
        addRow(*beta, "Filial", {{"Filial", 1}, {"Nome", "LOJA"}});
        addRow(*beta, "Filial", {{"Filial", 2}, {"Nome", "LOJA"}, {"FatModNf", 75}});
        addRow(*beta, "Acesso",
               {{"Codigo", 40}, {"Conteudo", "Filial"}, {"Descricao", "ENTRADA NA FILIAL"}, {"Inf_Usuario", "S"}});
        addRow(*beta, "Usuarios", {{"Codigo", "ANA"}, {"Senha", "ana123"}, {"Nivel", "USU"}});
    }

    std::unique_ptr<session::CliSession> signOn(const CliSignOnRequest& request)
    {
        // The fixture's own environment is passed instead of the process environment, so set()
        // alone decides which passwords the sign-on finds.
        return signOnFromCommandLine(session::Installation(home.path()), request, ui, environment);
    }
    void set(const char* variable, const QString& value) { environment.insert(QString::fromLatin1(variable), value); }

    testing_support::TempHome home;
    std::unique_ptr<db::Database> alfa;
    std::unique_ptr<db::Database> beta;
    QProcessEnvironment environment;
    ScriptedUi ui;
};

TEST_F(CliSignOnTest, CompanyWithoutPasswordAndItsOnlyBranch)
{
    // The request holds the company code, an optional branch code and a user. With no branch
    // given, ALFA's only branch is entered.
    const auto session = signOn({1, std::nullopt, {}});
    ASSERT_TRUE(session);
    EXPECT_EQ(session->context().companyName, "ALFA");
    EXPECT_EQ(session->context().branchCode, 1);
    EXPECT_EQ(session->context().branchName, "MATRIZ");
    EXPECT_EQ(session->context().moduleName, "CONTABILIDADE");
    ASSERT_NE(session->context().company, nullptr);
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(CliSignOnTest, UnnamedCompanyAndBranchAreTheFirstAndUnknownCodesAreRefused)
{
    // An empty request takes the first company and its first branch.
    const auto first = signOn({});
    ASSERT_TRUE(first);
    EXPECT_EQ(first->context().companyName, "ALFA");
    EXPECT_EQ(first->context().branchCode, 1);

    EXPECT_FALSE(signOn({99, 1, {}}));
    EXPECT_EQ(ui.lastMessage().text, "Empresa 099 não cadastrada.");
    set(env::companyPassword, QStringLiteral("b3ta"));
    EXPECT_FALSE(signOn({2, 7, {}}));
    EXPECT_EQ(ui.lastMessage().text, "Filial 7 não cadastrada.");
}

TEST_F(CliSignOnTest, CompanyPasswordAloneForTheCommandsThatOnlyReadTheCompany)
{
    // An empty password is accepted without asking. A set password is asked for when the
    // environment lacks it. An environment value differing only in letter case is refused, so this
    // check is exact.
    session::CompanyRow beta;
    beta.pwd = QStringLiteral("b3ta");
    EXPECT_TRUE(session::companyPasswordAccepted(session::CompanyRow{}, ui, environment));
    ui.expectInput(QStringLiteral("senha da empresa"), QStringLiteral("b3ta"));
    EXPECT_TRUE(session::companyPasswordAccepted(beta, ui, environment));
    set(env::companyPassword, QStringLiteral("B3TA"));
    EXPECT_FALSE(session::companyPasswordAccepted(beta, ui, environment));
}

TEST_F(CliSignOnTest, CompanyPasswordFromTheEnvironmentOrAskedWithoutEcho)
{
    set(env::companyPassword, QStringLiteral("B3TA"));
    // A wrong company password from the environment refuses at once with a single message and no
    // prompt.
    EXPECT_FALSE(signOn({2, 1, {}}));
    EXPECT_EQ(ui.messageTexts(), QStringList{"Senha invalida"});

    environment.clear();
    ui.clearMessages();
    // Cancelling the prompt counts as a wrong password.
    ui.expectInput(QStringLiteral("senha da empresa"), std::nullopt);
    EXPECT_FALSE(signOn({2, 1, {}}));
    EXPECT_EQ(ui.lastMessage().text, "Senha invalida");
}

TEST_F(CliSignOnTest, GuardedBranchSignsOnTheUserAndLogsIt)
{
    set(env::companyPassword, QStringLiteral("b3ta"));
    set(env::functionPassword, QStringLiteral("outra"));
    set("CONTABIL_SENHA_FUNCAO_40", QStringLiteral(" filial "));
    set(env::userPassword, QStringLiteral("ANA123"));
    // The function 40 variable wins over the general function password. It is accepted despite the
    // spaces and letter case around "Filial", and the user password is also accepted in a
    // different case.
    const auto session = signOn({2, 1, QStringLiteral("ANA")});
    ASSERT_TRUE(session);
    EXPECT_EQ(session->context().userCode, "ANA");
    EXPECT_EQ(session->context().userLevel, "USU");

    // The log table is "Log" followed by the current year and month as yyMM. The sign-on must add
    // one row naming the user and the access description.
    const QString log = QStringLiteral("Log") + QDate::currentDate().toString(QStringLiteral("yyMM"));
    ASSERT_TRUE(session->context().company->tableExists(log));
    db::Table rows(*session->context().company, log);
    rows.open();
    ASSERT_EQ(rows.recordCount(), 1);
    EXPECT_EQ(rows.asString("Usuario"), "ANA");
    EXPECT_EQ(rows.asString("Acesso"), "ENTRADA NA FILIAL");
}

TEST_F(CliSignOnTest, RefusedBranchAccessAsksOnTheTerminalAndNamesTheBranch)
{
    set(env::companyPassword, QStringLiteral("b3ta"));
    // Prompts are answered in order: function password, user, then user password. mid(3) skips the
    // three prompt messages and keeps the two refusals that follow.
    ui.expectInput(QStringLiteral("Senha"), QStringLiteral("filial"));
    ui.expectInput(QStringLiteral("Usuário"), QStringLiteral("ANA"));
    ui.expectInput(QStringLiteral("Senha do usuário ANA"), QStringLiteral("errada"));
    EXPECT_FALSE(signOn({2, 1, {}}));
    EXPECT_EQ(ui.messageTexts().mid(3), QStringList({"A senha do usuário é inválida!", "Acesso negado à filial 001."}));
}

TEST_F(CliSignOnTest, BranchIsTakenByCodeAndItsAccessCodeFromTheEnvironment)
{
    set(env::companyPassword, QStringLiteral("b3ta"));
    set(env::functionPassword, QStringLiteral("filial"));
    set(env::userPassword, QStringLiteral("ana123"));
    set(env::branchAccessCode, QStringLiteral("tavrel582"));
    // Branch 2 is taken by its code even though branch 1 has the same name. Its variant 75 access
    // code comes from the environment.
    const auto session = signOn({2, 2, QStringLiteral("ANA")});
    ASSERT_TRUE(session);
    EXPECT_EQ(session->context().branchCode, 2);  // not the first branch of that name
    EXPECT_EQ(session->context().branchVariant, 75);

    set(env::branchAccessCode, QStringLiteral("errado"));
    // A wrong access code refuses and names the branch with its code padded to 002.
    EXPECT_FALSE(signOn({2, 2, QStringLiteral("ANA")}));
    EXPECT_EQ(ui.lastMessage().text, "Acesso negado à filial 002.");
}

TEST_F(CliSignOnTest, HelpNamesEveryVariable)
{
    const QString help = session::signOnEnvironmentHelp();
    // The help text must name every variable, including the prefix used for per-function
    // passwords.
    for (const char* variable : {env::companyPassword, env::functionPassword, env::functionPasswordPrefix,
                                 env::userPassword, env::branchAccessCode})
        EXPECT_TRUE(help.contains(QString::fromLatin1(variable))) << variable;
}

}  // namespace
