// contabil-cli with a [Servidor] section in contabil.ini that names a server
// nobody answers on: every command stops at start with one line naming the
// server, and nothing is written into the home.

#include "support/cli_process.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(ServerAtStart, AnUnreachableServerIsNamedOnceAndNothingIsWritten)
{
    QTemporaryDir home;
    const QString socketFolder = home.filePath("sem-servidor");
    {
        QFile ini(home.filePath("contabil.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[Servidor]\nHost=%1\nPorta=6543\nBanco=escritorio\n").arg(socketFolder).toUtf8());
    }
    const QString said =
        QStringLiteral("Não foi possível conectar ao servidor de banco de dados %1:6543/escritorio").arg(socketFolder);
    const QList<QStringList> commands{{"tables"}, {"sql", "Select 1 as N"}, {"demo", "--lines", "0"}};
    for (const QStringList& command : commands) {
        SCOPED_TRACE(command.join(' ').toStdString());
        const testing_support::CliRun run = testing_support::runCli(QStringList{"--home", home.path()} + command);
        EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
        EXPECT_EQ(run.err.count(said), 1) << run.err.toStdString();
        EXPECT_EQ(run.err.trimmed().count('\n'), 0) << "more than one line: " << run.err.toStdString();
        EXPECT_EQ(QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"contabil.ini"});
    }
}

}  // namespace
