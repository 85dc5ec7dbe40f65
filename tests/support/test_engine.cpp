/*
 * Chooses the test process's database engine once, from CONTABIL_TEST_ENGINE, when the static
 * Switch is initialised. On a non-default engine it claims a server database from a pool guarded
 * by advisory locks. testEngine, testsRunOnServer and testServerDatabase read that Switch, and
 * removeServerDatabase and writeServerSetting act only on the server. Any server failure prints
 * libpq's message and exits the process.
 */
#include "support/test_engine.h"

#include "database/engine_backend.h"
#include "database/engine_choice.h"
#include "session/program_settings.h"
#include "session/server_setting.h"

#include <QFileInfo>

#include <libpq-fe.h>

#include <cstdio>
#include <cstdlib>

namespace testing_support {

namespace {

// Slots 1 to 256 are tried in turn; when all are locked, the process gives up.
constexpr int poolSize = 256;

// Exits instead of throwing, because this runs while the static choice is made, outside any test.
[[noreturn]] void giveUp(PGconn* connection, const char* what)
{
    std::fprintf(stderr, "test engine: %s: %s\n", what, PQerrorMessage(connection));
    std::exit(1);
}

bool run(PGconn* connection, const QByteArray& sql, const char* what)
{
    PGresult* result = PQexec(connection, sql.constData());
    const ExecStatusType status = PQresultStatus(result);
    // True only for a single row whose first column starts with 't', which is libpq's text for a
    // boolean true; commands that return no rows give false.
    const bool yes = status == PGRES_TUPLES_OK && PQntuples(result) == 1 && PQgetvalue(result, 0, 0)[0] == 't';
    PQclear(result);
    // Any other status, such as a failed CREATE DATABASE, ends the process; a false answer does
    // not.
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK)
        giveUp(connection, what);
    return yes;
}

// Takes a free database of the pool for this process (creating it on first
// use) and sweeps it; the connection that holds it stays open until exit.
QString claimServerDatabase()
{
    PGconn* holder = PQconnectdb("");
    if (PQstatus(holder) != CONNECTION_OK)
        giveUp(holder, "cannot reach the server");
    // A slot whose lock another process holds gives false, and the next slot is tried: if slots 1
    // and 2 are held elsewhere, this process takes 3.
    for (int slot = 1; slot <= poolSize; ++slot) {
        const QByteArray take =
            "SELECT pg_try_advisory_lock(hashtext('contabil-teste'), " + QByteArray::number(slot) + ")";
        if (!run(holder, take, "cannot lock a test database"))
            continue;
        const QByteArray name = "contabil_teste_" + QByteArray::number(slot);
        // The database is created only when pg_database has no row with that name.
        if (!run(holder, "SELECT EXISTS (SELECT 1 FROM pg_database WHERE datname = '" + name + "')",
                 "cannot look for a test database"))
            run(holder, "CREATE DATABASE " + name, "cannot create a test database");
        const QByteArray options = "dbname=" + name;
        // The sweep needs a connection inside the test database, while holder stays connected to
        // keep the lock.
        PGconn* sweeper = PQconnectdb(options.constData());
        if (PQstatus(sweeper) != CONNECTION_OK)
            giveUp(sweeper, "cannot open the test database");
        // Drops every schema except public, information_schema and the pg_ ones, removing what an
        // earlier holder left behind.
        run(sweeper,
            "DO $$ DECLARE s text; BEGIN FOR s IN SELECT nspname FROM pg_namespace WHERE nspname NOT LIKE 'pg\\_%' "
            "AND nspname NOT IN ('public', 'information_schema') LOOP EXECUTE format('DROP SCHEMA %I CASCADE', s); "
            "END LOOP; END $$",
            "cannot sweep the test database");
        // Only the sweeper is closed; holder stays open, so the lock lasts as long as the process.
        PQfinish(sweeper);
        return QString::fromLatin1(name);
    }
    // Reached only when every slot's lock is held by another connection.
    giveUp(holder, "every test database of the pool is taken");
}

struct Switch {
    QString engine;
    QString serverDatabase;
};

// Initialised once, before the tests use it; a failure in here ends the process.
const Switch chosen = [] {
    Switch s;
    const QString engine = qEnvironmentVariable("CONTABIL_TEST_ENGINE");
    // With the variable unset, the engine the database layer already chose is kept and no server
    // database is claimed.
    if (engine.isEmpty()) {
        s.engine = db::chosenEngine();
        return s;
    }
    db::chooseEngine(engine);
    s.engine = db::chosenEngine();
    // Only a non-default engine claims a server database; PGDATABASE then names it for the
    // programs the tests start, and useServer points this process at it.
    if (s.engine != db::defaultEngine) {
        s.serverDatabase = claimServerDatabase();
        qputenv("PGDATABASE", s.serverDatabase.toLatin1());
        db::ServerAddress address;
        address.database = s.serverDatabase;
        db::useServer(address);
    }
    return s;
}();

}  // namespace

QString testEngine()
{
    return chosen.engine;
}

bool testsRunOnServer()
{
    return testEngine() != db::defaultEngine;
}

QString testServerDatabase()
{
    return chosen.serverDatabase;
}

void removeServerDatabase(const QString& location)
{
    // Empty locations and file engines are skipped.
    if (testsRunOnServer() && !location.isEmpty())
        db::makeEngineBackend(testEngine())->removeStorage(location, false);
}

void writeServerSetting(const QString& home)
{
    // A home that is not there stays so: the programs refuse it before any database.
    if (!testsRunOnServer() || !QFileInfo(home).isDir())
        return;
    session::ProgramSettings settings(home);
    // A database setting that is already there is kept; only an empty one is filled in.
    if (settings.text(session::server_settings::databaseKey).isEmpty())
        settings.setValue(session::server_settings::databaseKey, testServerDatabase());
}

}  // namespace testing_support
