// The sql command as an administrator's tool: reading for anyone, writing
// only with --write by a signed-on user allowed to write, and never a
// statement the local SQL guard refuses.

#include "demo/demo_passwords.h"
#include "session/access_log.h"
#include "session/program_settings.h"
#include "support/cli_process.h"
#include "support/demo_installation_suite.h"

#include <QDate>

#include <gtest/gtest.h>

namespace {

using testing_support::CliRun;

// Passes the password in CONTABIL_SENHA_USUARIO; this is the whole environment given to the run.
QProcessEnvironment userPassword(const QString& password)
{
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("CONTABIL_SENHA_USUARIO"), password);
    return environment;
}

class SqlCommand : public testing_support::DemoInstallationSuite<SqlCommand> {
public:
    // The suite's demo installation has 50 lines, with no extra environment.
    static constexpr int demoLines = 50;
    static QProcessEnvironment environment() { return {}; }

protected:
    // Puts --home, company 1 and branch 1 in front of the arguments. Without an environment, none
    // is added.
    static CliRun run(const QStringList& arguments, const QProcessEnvironment& environment = {})
    {
        return testing_support::runCli(QStringList{"--home", home(), "--company", "1", "--branch", "1"} + arguments,
                                       environment);
    }
    // As user with the password, sql STATEMENT --write.
    static CliRun write(const QString& user, const QString& password, const QString& statement)
    {
        return run({"--user", user, "sql", statement, "--write"}, userPassword(password));
    }
    // Reads the name of an account in branch 1 with a read-only sql. The second output line is
    // taken, the first being the header; value returns an empty string when that line is missing.
    static QString nameOf(int code)
    {
        const CliRun r =
            run({"sql", QStringLiteral("Select Nome from Contas where Filial = 1 and Cod_Reduz = %1").arg(code)});
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        return r.out.split(QLatin1Char('\n')).value(1);
    }
    static QString supervisorPassword() { return QString::fromLatin1(demo::passwords::supervisor); }
    static QString clerkPassword() { return QString::fromLatin1(demo::passwords::clerk); }
};

TEST_F(SqlCommand, WritingIsRefusedWithoutWriteOrWithoutAUserAllowedToWrite)
{
    const QString before = nameOf(1);
    const QString update = "Update Contas set Nome = 'ALTERADO' where Filial = 1 and Cod_Reduz = 1";
    struct Refusal {
        const char* what;
        CliRun run;
        const char* message;
    };
    // Every refusal runs before the loop. Each must exit 1, print nothing on stdout and give its
    // reason on stderr. ALTER TABLE, too, is refused for lack of --write.
    const QList<Refusal> refusals{
        {"without --write", run({"sql", update}), "só a executa com --write"},
        {"an unknown user", write("ZE", "X", update), "Usuário não cadastrado!"},
        {"a wrong password", write("SUP", "ERRADA", update), "A senha do usuário é inválida!"},
        {"a user whose group lacks the permission", write("ANA", clerkPassword(), update), "GravarSqlLocal"},
        {"ALTER TABLE without --write", run({"sql", "ALTER TABLE Contas ADD Extra INTEGER"}), "--write"},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(r.run.exitCode, 1) << r.run.err.toStdString();
        EXPECT_TRUE(r.run.err.contains(QString::fromUtf8(r.message))) << r.run.err.toStdString();
        EXPECT_TRUE(r.run.out.isEmpty()) << r.run.out.toStdString();
    }
    // Account 1 keeps its name, so none of the refused runs wrote anything.
    EXPECT_EQ(nameOf(1), before);
}

TEST_F(SqlCommand, TheSupervisorWritesAndTheSignOnIsLogged)
{
    // The supervisor's update reports one changed row and can be read back.
    const CliRun r = write("SUP", supervisorPassword(),
                           "Update Contas set Nome = 'GRAVADO PELO SUP' where Filial = 1 and Cod_Reduz = 2");
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.trimmed(), "1 linha(s) alterada(s)");
    EXPECT_EQ(nameOf(2), "GRAVADO PELO SUP");

    // The access log table is named after today's date. It must hold SUP with the access 'SQL
    // LOCAL COM GRAVACAO'.
    const CliRun log =
        run({"sql", QStringLiteral("Select Usuario, Acesso from %1 where Acesso = 'SQL LOCAL COM GRAVACAO'")
                        .arg(session::accessLogName(QDate::currentDate()))});
    ASSERT_EQ(log.exitCode, 0) << log.err.toStdString();
    EXPECT_TRUE(log.out.contains("SUP|SQL LOCAL COM GRAVACAO")) << log.out.toStdString();
}

TEST_F(SqlCommand, TheSettingNamesThePermissionThatWrites)
{
    // The accounting group, ANA's, holds the account editing permission.
    session::ProgramSettings settings(home());
    // With the write permission set to EditarContaCtb, ANA's group may write. The setting is reset
    // before the assertions, so a failed ASSERT cannot leave it behind for later tests on the
    // shared installation.
    settings.setValue(session::sql_settings::writePermissionKey, "EditarContaCtb");
    const CliRun r =
        write("ANA", clerkPassword(), "Update Contas set Nome = 'GRAVADO PELA ANA' where Filial = 1 and Cod_Reduz = 3");
    settings.setValue(session::sql_settings::writePermissionKey, "");
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(nameOf(3), "GRAVADO PELA ANA");
}

// The statements of the hardening report, through the command line: each is
// refused with its message and exit 1, and the company still opens after.
TEST_F(SqlCommand, HostileStatementsAreRefusedAndLeaveTheCompanyWhole)
{
    const QString before = nameOf(4);
    // Each case pairs its arguments with a piece of the expected message. The cases cover bracket,
    // dollar and backtick quoting, DROP, the _catalogo table, RETURNING, and reading
    // Usuarios.Senha through * or a quoted column. They also cover a parameter with no value and a
    // value with no parameter.
    const QList<std::pair<QStringList, const char*>> cases{
        {{"sql", "select Nome as [:b], Cod_Reduz as [:c] from Contas where Nome = @a", "--param", "b=1", "--param",
          "c=2"},
         "Aspas ["},
        {{"sql", "select Nome from Contas where Nome = $a", "--param", "a=1"}, "\"$a\""},
        {{"sql", "select `Nome` from Contas"}, "Aspas `"},
        {{"sql", "DROP TABLE Contas", "--write"}, "DROP"},
        {{"sql", "DELETE FROM _catalogo", "--write"}, "_catalogo"},
        {{"sql", "UPDATE Contas SET Nome = :n WHERE Filial = 1 and Cod_Reduz = 4 RETURNING Cod_Reduz", "--param",
          "n=ZAP", "--write"},
         "RETURNING"},
        {{"sql", "Select * from Usuarios"}, "Usuarios.Senha"},
        {{"sql", "Select Codigo from Usuarios u where u.\"Senha\" like 'S%'"}, "Usuarios.Senha"},
        {{"sql", "Select Nome from Contas where Filial = :F"}, "Falta o valor do parâmetro :F"},
        {{"sql", "Select Nome from Contas where Filial = 1", "--param", "F=1"}, "não tem o parâmetro :F"},
    };
    for (const auto& [arguments, message] : cases) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        // Every case runs as SUP with the right password, so only the statement guard can refuse
        // it.
        const CliRun r = run(QStringList{"--user", "SUP"} + arguments, userPassword(supervisorPassword()));
        EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(message))) << r.err.toStdString();
    }
    EXPECT_EQ(nameOf(4), before);
    // The tables command still works and lists Contas at the start of a line, so the company still
    // opens.
    const CliRun tables = run({"tables"});
    EXPECT_EQ(tables.exitCode, 0) << tables.err.toStdString();
    EXPECT_TRUE(tables.out.contains("\nContas|")) << tables.out.toStdString();
}

}  // namespace
