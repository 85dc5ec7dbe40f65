// The command line on a home it cannot work on: a company file or Empresa.db
// that is empty or not a database, a home that does not exist, a demo killed
// half-way. Each command says why once, exits 1 and changes nothing.

#include "database/database.h"
#include "demo/demo_installation.h"
#include "session/installation.h"
#include "support/cli_process.h"
#include "support/scripted_ui.h"
#include "support/sign_on_fixture.h"
#include "support/test_engine.h"

#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using testing_support::CliRun;
using testing_support::runCli;

// Commands that open the company directly, and commands that sign on first.
const QList<QStringList>& commandsOnTheCompany()
{
    // These are the commands each damaged home is tried with. The report writes to /dev/null, so
    // only its refusal is looked at.
    static const QList<QStringList> commands{
        {"tables"},
        {"sign-on"},
        {"contract-accounts"},
        {"report", "cost-centres", "--output", "/dev/null"},
    };
    return commands;
}

// A missing or unreadable file reads as empty bytes, which equals the expected content in the
// empty-file cases.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList entriesUnder(const QString& folder)
{
    QStringList entries;
    // Hidden entries are listed too, and the list is sorted, so any added or removed entry changes
    // it whatever the iteration order.
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        entries << it.next();
    entries.sort();
    return entries;
}

// An ASSERT inside this void helper returns only from the helper, and the caller carries on.
void write(const QString& path, const QByteArray& content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

// What a refusal must not be followed by.
void expectOneRefusal(const CliRun& r, const QString& said)
{
    // A refusal means exit 1, nothing on standard output and the reason said exactly once. None of
    // the listed messages may appear beside it.
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    EXPECT_TRUE(r.err.contains(said)) << r.err.toStdString();
    EXPECT_EQ(r.err.count(said), 1) << r.err.toStdString();
    for (const char* misleading : {"Nenhuma filial", "Acesso negado", "Recusado", "diretório da empresa"})
        EXPECT_FALSE(r.err.contains(QString::fromUtf8(misleading))) << r.err.toStdString();
}

TEST(DamagedHome, AnEmptyOrForeignFileIsNamedOnceAndLeftAsItWas)
{
    if (testing_support::testsRunOnServer())
        GTEST_SKIP() << "damaged SQLite files where the databases' files go";
    // empresa chooses between the installation file and the company file, and said is the tail of
    // the message that follows the file name.
    struct Damage {
        const char* what;
        bool empresa;  // Empresa.db, else the company's dados.sqlite
        QByteArray content;
        const char* said;
    };
    const QList<Damage> damages{
        {"empty Empresa.db", true, {}, "está vazio"},
        {"Empresa.db of text", true, QByteArray(2000, 'z'), "não é um banco de dados"},
        {"empty dados.sqlite", false, {}, "está vazio"},
        {"dados.sqlite of text", false, QByteArray("ola\n"), "não é um banco de dados"},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        // Each damage gets a new home with one company ALFA, opened before its file is
        // overwritten.
        testing_support::TempHome home;
        home.addCompany(1, QStringLiteral("ALFA"), QStringLiteral("ALFA"));
        home.openCompany(QStringLiteral("ALFA"));
        const QString file = damage.empresa ? home.filePath(db::Database::installationFileName)
                                            : home.filePath(QStringLiteral("ALFA/") + db::Database::companyFileName);
        write(file, damage.content);
        const QStringList entriesBefore = entriesUnder(home.path());

        for (const QStringList& command : commandsOnTheCompany()) {
            SCOPED_TRACE(command.join(' ').toStdString());
            // The expected message is O arquivo, the file's path and the damage's text. The file's
            // bytes must be unchanged after every command, and after all of them no entry under
            // the home may have been added or removed.
            expectOneRefusal(runCli(QStringList{"--home", home.path()} + command),
                             QStringLiteral("O arquivo %1 %2").arg(file, QString::fromUtf8(damage.said)));
            EXPECT_EQ(contents(file), damage.content);
        }
        EXPECT_EQ(entriesUnder(home.path()), entriesBefore);
    }
}

TEST(DamagedHome, SignOnOnAMissingHomeSaysTheInstallationIsMissing)
{
    QTemporaryDir parent;
    // The home path lies inside a temporary directory but is never created, and the last check
    // makes sure no command created it.
    const QString home = parent.filePath(QStringLiteral("nao-existe"));
    for (const QStringList& command : commandsOnTheCompany()) {
        SCOPED_TRACE(command.join(' ').toStdString());
        expectOneRefusal(runCli(QStringList{"--home", home} + command),
                         QStringLiteral("A pasta da instalação %1 não existe.").arg(home));
    }
    EXPECT_FALSE(QFileInfo::exists(home));
}

// A demo big enough to be killed while it writes the journal of the first
// company, killed once that company's file is in place.
void killDemoHalfWay(const QString& home)
{
    // The child builds the demo in-process with five million lines, so it is still writing when it
    // is killed. _exit skips the exit handlers and static destructors inherited from the test
    // process.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ScriptedUi ui;
        demo::DemoOptions options;
        options.lines = 5'000'000;
        demo::createDemoInstallation(home, options, ui);
        _exit(0);
    }
    int status = 0;
    bool ended = false;
    // On a server the company table is there once the first company is.
    const auto companyInPlace = [&home] {
        return testing_support::testsRunOnServer()
                   ? session::Installation(home).isInstallation()
                   : QDirIterator(home, {db::Database::companyFileName}, QDir::Files, QDirIterator::Subdirectories)
                         .hasNext();
    };
    // Polls every 20 ms. waitpid with WNOHANG notices a demo that ends on its own, in which case
    // there is nothing left to kill.
    while (!ended && !companyInPlace()) {
        QThread::msleep(20);
        ended = waitpid(child, &status, WNOHANG) == child;
    }
    ASSERT_FALSE(ended) << "the demo ended before it could be killed";
    // A further 300 ms lets the demo get on with the company's lines before SIGKILL. The blocking
    // waitpid reaps the child, and WIFSIGNALED confirms the signal, not a normal end, stopped it.
    QThread::msleep(300);
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the demo ended before it could be killed";
}

TEST(DamagedHome, AKilledDemoIsRefusedByEveryCommandUntilDemoForceRedoesIt)
{
    QTemporaryDir home;
    killDemoHalfWay(home.path());
    const session::Installation installation(home.path());
    // Both must hold: the demo is marked unfinished and the company table exists. The refusals
    // below then come from the unfinished mark, not from a missing installation.
    ASSERT_TRUE(installation.demoUnfinished());
    ASSERT_TRUE(installation.isInstallation()) << "the kill came before the company table";

    const QString said = session::Installation::demoUnfinishedText(home.path());
    ASSERT_TRUE(said.contains("demo --force"));
    // sql and a plain demo are refused as well, with the same text from demoUnfinishedText that
    // points to demo --force.
    for (const QStringList& command : commandsOnTheCompany() + QList<QStringList>{{"sql", "Select 1 as N"}, {"demo"}}) {
        SCOPED_TRACE(command.join(' ').toStdString());
        expectOneRefusal(runCli(QStringList{"--home", home.path()} + command), said);
    }
    EXPECT_TRUE(installation.demoUnfinished());

    // demo --force with no lines redoes the installation in the same home and clears the
    // unfinished mark, after which tables lists Contas again.
    const CliRun redone = runCli({"--home", home.path(), "demo", "--force", "--lines", "0"});
    ASSERT_EQ(redone.exitCode, 0) << redone.err.toStdString();
    EXPECT_FALSE(installation.demoUnfinished());
    const CliRun tables = runCli({"--home", home.path(), "tables"});
    EXPECT_EQ(tables.exitCode, 0) << tables.err.toStdString();
    EXPECT_TRUE(tables.out.contains("Contas|")) << tables.out.toStdString();
}

}  // namespace
