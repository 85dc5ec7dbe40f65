/*
 * Runs the command-line program as a child process against one demo installation shared by the
 * whole suite, built with demoLines of 500. It checks what the sql and tables commands print and
 * how sql binds --param values. It also checks the exit codes: 2 with the usage text for a bad
 * command line, 1 with a message for a failure. Every run carries the company and supervisor
 * passwords in its environment. A last test, outside the suite, checks that the home environment
 * variable names the home when --home is absent.
 */
#include "demo/demo_passwords.h"
#include "support/cli_process.h"
#include "support/demo_installation_suite.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using testing_support::CliRun;

// The demo company 002 asks for its password; the supervisor's is there for
// sql --write.
QProcessEnvironment companyPassword()
{
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("CONTABIL_SENHA_EMPRESA"), QString::fromLatin1(demo::passwords::company));
    environment.insert(QStringLiteral("CONTABIL_SENHA_USUARIO"), QString::fromLatin1(demo::passwords::supervisor));
    return environment;
}

// Every run in this file goes through this wrapper, so the passwords are offered even to commands
// on company 1 that never ask for them.
CliRun runCli(const QStringList& arguments)
{
    return testing_support::runCli(arguments, companyPassword());
}

// One demo installation, made through the command line, for the suite.
class CliTest : public testing_support::DemoInstallationSuite<CliTest> {
public:
    static constexpr int demoLines = 500;
    static QProcessEnvironment environment() { return companyPassword(); }

protected:
    static CliRun run(const QStringList& arguments) { return runCli(QStringList{"--home", home()} + arguments); }
    // Empty lines are dropped, so a trailing newline adds no row.
    static QStringList lines(const QString& out) { return out.split(QLatin1Char('\n'), Qt::SkipEmptyParts); }
};

TEST_F(CliTest, SqlPrintsAHeaderAndOneLinePerRow)
{
    // The table is named in quotes with a .DB suffix and still counts the chart's accounts, more
    // than 100 of them.
    const CliRun r = run({"sql", "Select count(*) as N from \"Contas.DB\" where Filial = 1"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList out = lines(r.out);
    ASSERT_EQ(out.size(), 2);
    EXPECT_EQ(out[0], "N");
    EXPECT_GT(out[1].toInt(), 100);

    // Dates dd/mm/yyyy, numbers in plain C-locale form, NULL empty, fields split by "|".
    const CliRun line = run({"sql", "Select Dt_Movim, Vlr_Contab, Documento, Num_Item, Ano_Mes from Loteictb "
                                    "where Autoincremento = 1"});
    ASSERT_EQ(line.exitCode, 0) << line.err.toStdString();
    // value(1) is the first line after the heading, or an empty string if there is none, so the
    // size check below fails instead of reading out of range.
    const QStringList fields = lines(line.out).value(1).split(QLatin1Char('|'));
    ASSERT_EQ(fields.size(), 5) << line.out.toStdString();
    EXPECT_EQ(fields[0], "01/01/2025");
    EXPECT_FALSE(fields[1].contains(QLatin1Char(',')));
    EXPECT_GT(fields[1].toDouble(), 0.0);
    // Documento is NULL for this line and prints as an empty field, and Num_Item keeps its leading
    // zero as 01.
    EXPECT_EQ(fields[2], "");
    EXPECT_EQ(fields[3], "01");
    EXPECT_EQ(fields[4], "202501");
}

TEST_F(CliTest, TablesListsEveryTableWithItsRowCount)
{
    const CliRun r = run({"tables"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    QHash<QString, int> counts;
    for (const QString& line : lines(r.out)) {
        const QStringList parts = line.split(QLatin1Char('|'));
        ASSERT_EQ(parts.size(), 2) << line.toStdString();
        // Each line must be name|count; a line of any other shape stops the test.
        counts.insert(parts[0], parts[1].toInt());
    }
    EXPECT_GT(counts.value("Contas"), 100);
    EXPECT_GT(counts.value("Loteictb"), 0);
    // The demo's company 1 has 3 branches and no balance rows yet, so Slcon is listed with a count
    // of 0.
    EXPECT_EQ(counts.value("Filial"), 3);
    EXPECT_TRUE(counts.contains("Slcon"));
    EXPECT_EQ(counts.value("Slcon"), 0);

    // Another company through --company.
    const CliRun second = run({"--company", "2", "tables"});
    ASSERT_EQ(second.exitCode, 0);
    // Company 2 has 2 branches. The newlines on both sides keep Filial|2 from matching inside
    // another line.
    EXPECT_TRUE(second.out.contains("\nFilial|2\n"));
}

TEST_F(CliTest, ParametersAreBoundNotPastedIntoTheStatement)
{
    const QString sql = "Select count(*) as N from Contas where Filial = :F and Nome = :Nome";
    CliRun r = run({"sql", sql, "--param", "F=1", "--param", "Nome=CAIXA GERAL"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(lines(r.out).value(1), "1");

    // In the --param=Nome=value form, everything after Nome= is the value, including the later =
    // signs. A value holding quotes and an or clause matches no account, because it is bound as a
    // string and not pasted into the statement.
    r = run({"sql", sql, "--param", "F=1", "--param=Nome=x\" or \"1\" = \"1"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(lines(r.out).value(1), "0");

    // A date parameter typed dd/mm/yyyy.
    r = run({"sql", "Select count(*) as N from Loteictb where Dt_Movim = :D", "--param", "D=01/01/2025"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_GT(lines(r.out).value(1).toInt(), 0);

    // A statement that changes rows reports how many.
    r = run({"--user", "SUP", "sql", "Update Contas set Nome = :Nome where Filial = :F and Cod_Reduz = 1", "--param",
             "Nome=CAIXA MATRIZ", "--param", "F=1", "--write"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.trimmed(), "1 linha(s) alterada(s)");
    r = run({"sql", "Select Nome from Contas where Filial = 1 and Cod_Reduz = 1"});
    EXPECT_EQ(lines(r.out).value(1), "CAIXA MATRIZ");
}

TEST_F(CliTest, BadCommandLinesPrintTheUsageAndExitTwo)
{
    // Each command line here is a usage error: an unknown command, no command, an unknown option,
    // sql without a statement, a non-numeric --lines or --company, an extra argument, and a
    // --param without =. None of them may print anything on standard output.
    for (const QStringList& arguments : QList<QStringList>{{"balancete"},
                                                           {},
                                                           {"--frobnicate", "tables"},
                                                           {"sql"},
                                                           {"demo", "--lines", "muitas"},
                                                           {"--company", "x", "tables"},
                                                           {"tables", "extra"},
                                                           {"sql", "Select 1", "--param", "semigual"}}) {
        const CliRun r = run(arguments);
        EXPECT_EQ(r.exitCode, 2) << arguments.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains("Uso: contabil-cli")) << arguments.join(' ').toStdString();
        EXPECT_TRUE(r.out.isEmpty());
    }
}

TEST_F(CliTest, FailuresPrintTheirMessageAndExitOne)
{
    // A misspelt clause in an allowed statement gets the database's syntax error. A statement
    // whose first word is not allowed is refused, with that word in capitals.
    CliRun r = run({"sql", "Select * frm Contas"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("syntax error")) << r.err.toStdString();

    r = run({"sql", "Selec * frm Contas"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("Instrução SQL não permitida: SELEC")) << r.err.toStdString();

    r = run({"sql", "Select * from TabelaQueNaoExiste"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("TabelaQueNaoExiste")) << r.err.toStdString();

    r = run({"--company", "7", "sql", "Select 1 as N"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("Empresa 007 não cadastrada.")) << r.err.toStdString();

    // A home directory that exists but holds nothing is not an installation.
    QTemporaryDir empty;
    r = runCli({"--home", empty.path(), "tables"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("não é uma instalação")) << r.err.toStdString();

    // The demo refuses a home that already holds an installation.
    r = run({"demo", "--lines", "10"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("não está vazia")) << r.err.toStdString();
}

TEST(CliHome, TheEnvironmentNamesTheHomeWhenNoOptionDoes)
{
    QTemporaryDir home;
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VELKOR_HOME"), home.path());
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(CONTABIL_CLI_PATH), {"demo", "--lines", "0"});
    ASSERT_TRUE(process.waitForFinished(120000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    EXPECT_TRUE(QFile::exists(QDir(home.path()).filePath("Empresa.db")));
}

}  // namespace
