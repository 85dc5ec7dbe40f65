// contabil-cli migrate: a demo installation to the server and back, with
// its counts and sums compared, a run again recognising what was copied, a
// target holding other rows refused by name, and a server that cannot be
// reached named in one line. The round trip needs a server (PGHOST or
// PGSERVICE) and gets a database of its own on it.

#include "database/database_copy.h"
#include "database/database_on_engine.h"
#include "database/query.h"
#include "session/installation.h"
#include "session/program_settings.h"
#include "session/server_setting.h"
#include "support/cli_process.h"
#include "support/sign_on_fixture.h"
#include "support/test_engine.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using testing_support::runCli;

// A database of its own on the server of the environment, named in
// PGDATABASE while it lives (for this process and the programs it runs),
// dropped at the end.
class ServerDatabase {
public:
    // The name carries the process id, so two test processes running at once on one server get
    // different databases. A database left by an earlier run under the same name is dropped first,
    // then a new one is created, and only then is PGDATABASE pointed at it for this process.
    ServerDatabase()
        : name_(QStringLiteral("contabil_migrate_%1").arg(QCoreApplication::applicationPid())),
          previous_(qgetenv("PGDATABASE"))
    {
        // WITH (FORCE) ends any session still connected to the database, so a connection left open
        // does not make the drop fail.
        run(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name_));
        run(QStringLiteral("CREATE DATABASE %1").arg(name_));
        qputenv("PGDATABASE", name_.toUtf8());
    }
    // PGDATABASE is put back before the drop. previous_ is null only when the variable was unset
    // at construction, so an unset variable is unset again rather than set to an empty value.
    ~ServerDatabase()
    {
        if (previous_.isNull())
            qunsetenv("PGDATABASE");
        else
            qputenv("PGDATABASE", previous_);
        run(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name_));
    }
    QString name() const { return name_; }
    // The environment given to the programs runCli starts holds just PGDATABASE, naming this
    // database.
    QProcessEnvironment environment() const
    {
        QProcessEnvironment e;
        e.insert(QStringLiteral("PGDATABASE"), name_);
        return e;
    }

private:
    // Opens a short-lived QPSQL connection under a fixed name and runs one statement.
    // client_min_messages is raised to warning so that notices, such as the one for dropping a
    // database that is not there, are not printed. The inner block destroys the QSqlDatabase
    // handle before removeDatabase is called, because Qt releases a named connection only once no
    // handle to it is left.
    static void run(const QString& statement)
    {
        {
            QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("migrate-test"));
            c.setConnectOptions(QStringLiteral("options=-cclient_min_messages=warning"));
            ASSERT_TRUE(c.open()) << c.lastError().text().toStdString();
            QSqlQuery q(c);
            ASSERT_TRUE(q.exec(statement)) << q.lastError().text().toStdString();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("migrate-test"));
    }

    QString name_;
    QByteArray previous_;
};

// Counts the rows of Loteictb. The count on the server is compared with the count in the files
// after the copy back.
qint64 lineCount(db::Database& company)
{
    db::Query q(company, QStringLiteral("Select count(*) as n, max(Autoincremento) as m from Loteictb"));
    q.open();
    return q.asInteger(QStringLiteral("n"));
}

// Lists the folder of each company registered in the installation database under home. The
// database is opened on the file engine, so the files are read even after the settings name the
// server.
QStringList companyDirectories(const QString& home)
{
    const session::Installation installation(home);
    const auto empresa = db::openOn(db::fileEngine, home, db::StoredDatabase::Installation);
    QStringList directories;
    for (const session::CompanyRow& company : session::readCompanies(*empresa))
        directories << installation.companyDirectory(company.diretorio);
    return directories;
}

// Deletes every file in folder whose name starts with prefix. A file that cannot be removed fails
// the test and is reported by its name.
void removeFiles(const QString& folder, const QString& prefix)
{
    for (const QString& name : QDir(folder).entryList({prefix + QLatin1Char('*')}, QDir::Files))
        ASSERT_TRUE(QFile::remove(QDir(folder).filePath(name))) << name.toStdString();
}

// The test needs a server from PGHOST or PGSERVICE. It is skipped when the whole suite runs on the
// server, because the installation has to start on files.
TEST(MigrateCommand, AnInstallationGoesToTheServerAndBackWithItsCountsAndSums)
{
    if (qEnvironmentVariableIsEmpty("PGHOST") && qEnvironmentVariableIsEmpty("PGSERVICE"))
        GTEST_SKIP() << "no PostgreSQL server configured (PGHOST or PGSERVICE)";
    if (testing_support::testsRunOnServer())
        GTEST_SKIP() << "moves an installation of files to the server and back: it runs in the pass on files";
    const ServerDatabase server;
    QTemporaryDir home;
    ASSERT_EQ(runCli({"--home", home.path(), "demo", "--lines", "400"}).exitCode, 0);
    const QStringList directories = companyDirectories(home.path());
    ASSERT_FALSE(directories.isEmpty());
    const session::ProgramSettings settings(home.path());

    const auto toServer = runCli({"--home", home.path(), "migrate", "--to-server"}, server.environment());
    ASSERT_EQ(toServer.exitCode, 0) << toServer.out.toStdString() << toServer.err.toStdString();
    EXPECT_TRUE(toServer.out.contains("Tabela de empresas: copiada")) << toServer.out.toStdString();
    // One ": copiada; " is expected for each company plus one for the table of companies, hence
    // size() + 1. The same count applies to the check of counts and sums.
    EXPECT_EQ(toServer.out.count(": copiada; "), directories.size() + 1) << toServer.out.toStdString();
    EXPECT_EQ(toServer.out.count("contagens e somas iguais"), directories.size() + 1);
    EXPECT_TRUE(toServer.out.contains(QRegularExpression("\n  Loteictb: \\d+ registros; Vlr_Contab ")));
    EXPECT_FALSE(toServer.out.contains("DIFERENÇA"));
    // After the copy, the settings name the server: the database comes from PGDATABASE and the
    // host from PGHOST. No password is stored.
    const auto address = session::serverAddress(settings);
    ASSERT_TRUE(address.has_value());
    EXPECT_EQ(address->database, server.name());
    EXPECT_EQ(address->host, qEnvironmentVariable("PGHOST"));
    EXPECT_TRUE(settings.text(session::server_settings::passwordKey).isEmpty());

    // Run again: everything is recognised as copied.
    const auto again = runCli({"--home", home.path(), "migrate", "--to-server"}, server.environment());
    // A second run against the same target exits 0 and reports every company and the companies
    // table as already copied.
    EXPECT_EQ(again.exitCode, 0) << again.err.toStdString();
    EXPECT_EQ(again.out.count("já estava copiada"), directories.size() + 1) << again.out.toStdString();

    // A line keyed on the server takes the number after the copied ones.
    qint64 serverLines = 0;
    {
        // A row added on the server must get max(Autoincremento) + 1. This shows the key counter
        // was moved past the copied keys. serverLines, which includes that row, is kept for
        // comparison after the copy back.
        const auto company = db::openOn(db::serverEngine, directories.first(), db::StoredDatabase::Company);
        db::Query largest(*company, QStringLiteral("Select max(Autoincremento) as m from Loteictb"));
        largest.open();
        const qint64 before = largest.asInteger(QStringLiteral("m"));
        testing_support::addRow(*company, "Loteictb",
                                {{"Filial", 1}, {"Num_Lote", 99999}, {"Tipo_Lote", 1}, {"Vlr_Contab", 1.5}});
        db::Query added(*company, QStringLiteral("Select Autoincremento from Loteictb where Num_Lote = 99999"));
        added.open();
        EXPECT_EQ(added.asInteger(QStringLiteral("Autoincremento")), before + 1);
        serverLines = lineCount(*company);
    }

    // The files now hold other rows than the server: refused by name, the
    // settings unchanged.
    const auto refused = runCli({"--home", home.path(), "migrate", "--to-file"}, server.environment());
    // The files still hold the demo rows, so the copy back to files stops with exit 1. The message
    // names company 001, and the settings still point at the server.
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains(QRegularExpression("Empresa 001 .*: o destino .* já tem outros dados")))
        << refused.err.toStdString();
    EXPECT_TRUE(session::serverAddress(settings).has_value());

    // With the old files out of the way the server's rows come back.
    for (const QString& directory : directories)
        removeFiles(directory, QString::fromLatin1(db::Database::companyFileName));
    removeFiles(home.path(), QString::fromLatin1(db::Database::installationFileName));
    const auto toFile = runCli({"--home", home.path(), "migrate", "--to-file"}, server.environment());
    ASSERT_EQ(toFile.exitCode, 0) << toFile.out.toStdString() << toFile.err.toStdString();
    EXPECT_EQ(toFile.out.count("contagens e somas iguais"), directories.size() + 1) << toFile.out.toStdString();
    EXPECT_FALSE(session::serverAddress(settings).has_value());
    const auto company = db::openOn(db::fileEngine, directories.first(), db::StoredDatabase::Company);
    EXPECT_EQ(lineCount(*company), serverLines);
}

TEST(MigrateCommand, AServerThatCannotBeReachedIsNamedInOneLine)
{
    QTemporaryDir home;
    // Nothing listens on port 1 of the loopback address, and PGSERVICE is set empty alongside it.
    // Both directions must exit 1 with one line on stderr that names host:port and never the Qt
    // driver name.
    QProcessEnvironment unreachable;
    unreachable.insert("PGHOST", "127.0.0.1");
    unreachable.insert("PGPORT", "1");
    unreachable.insert("PGSERVICE", "");
    for (const char* direction : {"--to-server", "--to-file"}) {
        const auto r = runCli({"--home", home.path(), "migrate", direction}, unreachable);
        EXPECT_EQ(r.exitCode, 1) << direction;
        const QStringList lines = r.err.trimmed().split('\n');
        EXPECT_EQ(lines.size(), 1) << r.err.toStdString();
        EXPECT_TRUE(lines.first().contains("127.0.0.1:1")) << r.err.toStdString();
        EXPECT_FALSE(r.err.contains("QPSQL")) << r.err.toStdString();
    }
}

}  // namespace
