/*
 * Runs the command-line program as a child process against a fresh demo installation per test, and
 * checks the contract-accounts and chart-transfer commands and their usage errors. It also checks
 * how a command ends when a row is held through another handle on the company, or when the company
 * file is read only. SetUp makes each test's temporary home with a 200-line demo, and run adds
 * that home and company 1 to every command. query returns the rows of an sql answer without its
 * heading line. setRetrySettings writes short wait settings into the home before a command starts,
 * so the lock test stays quick.
 */
#include "database/database.h"
#include "database/table.h"
#include "session/program_settings.h"
#include "support/cli_process.h"
#include "support/test_engine.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

using testing_support::CliRun;
using testing_support::runCli;

// A fresh demo installation per test: the commands change the chart.
class ChartCommands : public ::testing::Test {
protected:
    // A failed demo is a fatal failure in SetUp, so the test body is not run on a half-made home.
    void SetUp() override
    {
        const CliRun demo = runCli({"--home", home_.path(), "demo", "--lines", "200"});
        ASSERT_EQ(demo.exitCode, 0) << demo.err.toStdString();
    }

    CliRun run(const QStringList& arguments)
    {
        return runCli(QStringList{"--home", home_.path(), "--company", "1"} + arguments);
    }

    // Each row keeps its fields joined by |. A failing exit is recorded as a test failure, but the
    // rows are still returned to the caller.
    QStringList query(const QString& statement)
    {
        const CliRun r = run({"sql", statement});
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        return r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(1);
    }

    // Company 1 of the demo lives in Empresas/Emp001 under the home, the same path the database
    // and file checks below use.
    QString companyDirectory() const { return home_.filePath("Empresas/Emp001"); }

    // Short waits for another workstation, so that the tests run fast.
    void setRetrySettings(int boundMs)
    {
        // The settings are stored in the home, so the child process started afterwards reads them.
        // The first pause is 20 ms, the longest 200 ms, and the bound is the total wait that the
        // lock test times.
        session::ProgramSettings settings(home_.path());
        settings.setValue(session::retry_settings::boundKey, boundMs);
        settings.setValue(session::retry_settings::firstPauseKey, 20);
        settings.setValue(session::retry_settings::longestPauseKey, 200);
    }

    // Runs the command on a company whose database file cannot be written.
    // The superuser writes to any file, so then the command runs as "nobody",
    // who may read the home and use its lock files but owns nothing in it.
    CliRun runOnReadOnlyCompany(const QStringList& arguments)
    {
        // Only read bits are left on the company file. A user other than the superuser is then
        // refused writes to it, so the command can run as it is.
        const QString file = QDir(companyDirectory()).filePath(db::Database::companyFileName);
        QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        if (geteuid() != 0)
            return run(arguments);

        // As superuser, every directory is made traversable and writable by everyone and every
        // .locks file readable and writable by everyone. The unprivileged child can then reach the
        // company file and take its locks, while the company file itself keeps only read bits.
        const auto all = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup |
                         QFile::ReadOther | QFile::WriteOther;
        const auto traversable = all | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
        QFile::setPermissions(home_.path(), traversable);
        QDirIterator entries(home_.path(), QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (entries.hasNext()) {
            const QString path = entries.next();
            if (entries.fileInfo().isDir())
                QFile::setPermissions(path, traversable);
            else if (path.endsWith(".locks"))
                QFile::setPermissions(path, all);
        }
        // The home environment variable is removed, so only the --home option names the home. The
        // child drops its group before its user, since once the user is dropped it may no longer
        // change group. If either call fails, the child exits with 99, which the exit code check
        // then rejects.
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("VELKOR_HOME"));
        process.setProcessEnvironment(env);
        process.setChildProcessModifier([] {
            if (setgid(65534) != 0 || setuid(65534) != 0)
                _exit(99);
        });
        process.start(QStringLiteral(CONTABIL_CLI_PATH),
                      QStringList{"--home", home_.path(), "--company", "1"} + arguments);
        // A run that does not end within two minutes returns a value-initialised CliRun, which the
        // caller's checks then fail on.
        if (!process.waitForFinished(120000))
            return {};
        // A crash or kill is reported as exit code -1, so it cannot pass for a normal exit code.
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
    }

    QTemporaryDir home_;
};

TEST_F(ChartCommands, ContractAccountsCreatesTheSixAccountsOnceWithTheClassificationsGiven)
{
    // One classification is keyed by name (juros) and one by number (6). Each is fifteen digits,
    // split as 2, 3, 3, 3 and 4 digits across the level fields.
    const CliRun first = run({"--branch", "1", "contract-accounts", "--classification", "juros=020030040050006",
                              "--classification", "6=039998997996999"});
    ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
    EXPECT_TRUE(first.out.contains("Clientes de contrato: 8")) << first.out.toStdString();

    const QStringList accounts =
        query("Select Cod_Reduz, Nome, Nivel1, Nivel2, Nivel5, Nivel6 from Contas where Filial = 1 and Cod_Reduz in "
              "(900001, 910001, 920001, 930001, 940001, 960001) order by Cod_Reduz");
    ASSERT_EQ(accounts.size(), 6);
    // All six accounts carry the name of the first one, and 910001 and 920001 prefix it with (-).
    // 910001 takes the juros classification: 020030040050006 gives Nivel1 02, Nivel2 003 and
    // Nivel5 0006. 960001 takes the one given as 6: 039998997996999 gives 03, 999 and 6999. Nivel6
    // repeats the account code.
    const QString name = accounts[0].section('|', 1, 1);
    EXPECT_EQ(accounts[1], "910001|(-)" + name + "|02|003|0006|910001");
    EXPECT_EQ(accounts[2], "920001|(-)" + name + "|01|001|0001|920001");
    EXPECT_EQ(accounts[5], "960001|" + name + "|03|999|6999|960001");

    // A second run without classifications creates no account, because all six exist already.
    const CliRun second = run({"--branch", "1", "contract-accounts"});
    ASSERT_EQ(second.exitCode, 0) << second.err.toStdString();
    EXPECT_TRUE(second.out.contains("Contas criadas: 0")) << second.out.toStdString();
}

TEST_F(ChartCommands, ChartTransferMakesTheDestinationChartEqualInTheCopiedFields)
{
    const CliRun r = run({"--branch", "1", "chart-transfer", "--to", "9"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();

    // Branch 9 must equal branch 1 row for row in every one of these fields, and in the first five
    // level tables as well.
    const QString fields = "Cod_Reduz, Nome, Balancete, CodCon, Des_Conta, Nivel, Cod_Lan, NivelT, SaiBalanco, "
                           "SaiDemo, Nivel1, Nivel2, Nivel3, Nivel4, Nivel5, Nivel6, NivDemo1, NivDemo2, NivDemo3, "
                           "NivDemo4, ContraP, Cod_Icm, Cod_Ipi, Classif_Aux";
    const QStringList source = query("Select " + fields + " from Contas where Filial = 1 order by Cod_Reduz");
    EXPECT_GT(source.size(), 100);
    EXPECT_EQ(query("Select " + fields + " from Contas where Filial = 9 order by Cod_Reduz"), source);
    // Each level table and its columns carry the level number as a suffix, as in Conniv3 with
    // Nivel3 and Descric3.
    for (int level = 1; level <= 5; ++level) {
        const QString statement = QStringLiteral("Select Nivel%1, Descric%1, Classif_Aux%1 from Conniv%1 "
                                                 "where Filial = %2 order by Nivel%1");
        EXPECT_EQ(query(statement.arg(level).arg(9)), query(statement.arg(level).arg(1))) << level;
    }
}

TEST_F(ChartCommands, BadArgumentsAreUsageErrors)
{
    // Usage errors exit 2: a missing destination, a destination of 0, a classification keyed 7 and
    // a classification of only four digits. A branch that is not registered is a failure instead,
    // with exit 1 and a message naming it.
    EXPECT_EQ(run({"--branch", "1", "chart-transfer"}).exitCode, 2);
    EXPECT_EQ(run({"--branch", "1", "chart-transfer", "--to", "0"}).exitCode, 2);
    EXPECT_EQ(run({"--branch", "1", "contract-accounts", "--classification", "7=010010010010001"}).exitCode, 2);
    EXPECT_EQ(run({"--branch", "1", "contract-accounts", "--classification", "iof=0100"}).exitCode, 2);
    const CliRun missing = run({"--branch", "5", "chart-transfer", "--to", "9"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.contains("Filial 5 não cadastrada.")) << missing.err.toStdString();
}

TEST_F(ChartCommands, ARowLockedElsewhereEndsAnAutomaticTransferWithinTheBoundWithExitOne)
{
    // A first transfer makes branch 9 hold accounts, so the later transfer has existing rows to
    // write over.
    ASSERT_EQ(run({"--branch", "1", "chart-transfer", "--to", "9"}).exitCode, 0);
    setRetrySettings(1500);
    // This process opens the company itself and puts the first account of branch 9 into edit,
    // holding that row while the command runs.
    auto company = db::Database::openCompany(companyDirectory());
    db::Table held(*company, "Contas");
    held.setFilter("Filial = 9");
    held.open();
    ASSERT_FALSE(held.eof());
    held.edit();

    QElapsedTimer timer;
    timer.start();
    // --yes lets the command run without asking, so it has to give up on its own once the 1500 ms
    // bound is spent; the elapsed time shows it waited at least that long.
    const CliRun r = run({"--yes", "--branch", "1", "chart-transfer", "--to", "9"});
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    EXPECT_GE(timer.elapsed(), 1500);
    EXPECT_TRUE(r.out.contains("Registros nao gravados: 1")) << r.out.toStdString();
    // The bound appears in the message with a decimal comma as 1,5 s. It is said exactly once, and
    // fewer than ten error lines show the refusal is not repeated for each row.
    EXPECT_EQ(r.err.count("Existe outro usuário alterando este registro - desistindo após 1,5 s de espera"), 1)
        << r.err.toStdString();
    EXPECT_LT(r.err.count('\n'), 10) << r.err.toStdString();
    // Cancelling the edit releases the row before the table and the company handle go out of
    // scope.
    held.cancel();
}

TEST_F(ChartCommands, ContractAccountsOnAReadOnlyCompanySaysSoOnceAndExitsOne)
{
    // Skipped when the databases run on a server, where the company's data is not a SQLite file in
    // the home whose permissions can be changed.
    if (testing_support::testsRunOnServer())
        GTEST_SKIP() << "a SQLite company file that its user cannot write";
    const CliRun r = runOnReadOnlyCompany({"--branch", "1", "contract-accounts"});
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    const QString file = QDir(companyDirectory()).filePath(db::Database::companyFileName);
    // The read-only refusal names the company file once. The counts on standard output (0 accounts
    // created, 8 clients not written) show that the command still reported its totals.
    EXPECT_EQ(r.err.count("Banco de dados somente para leitura: " + file), 1) << r.err.toStdString();
    EXPECT_LT(r.err.count('\n'), 5) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("Contas criadas: 0")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("Clientes nao gravados: 8")) << r.out.toStdString();
}

}  // namespace
