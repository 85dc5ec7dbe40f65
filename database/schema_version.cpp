/*
 * Reads, checks and writes a database file's schema version. current counts the upgrade steps and
 * stored asks the engine. upgrade compares the two, and only when they differ does it open a
 * Transaction, check again for a newer file, and run the steps above the stored version in list
 * order. It then calls store, which writes both the version table and the engine's header.
 */
#include "database/schema_version.h"

#include "database/database.h"
#include "database/engine_error.h"
#include "database/schema/upgrade_steps.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>

namespace db::schema_version {

namespace {

// Runs sql on a plain query and throws the database's engine error if it fails; the caller gets
// the query back to read its rows.
QSqlQuery execOrThrow(Database& database, const QString& sql)
{
    QSqlQuery q = database.plainQuery();
    if (!q.exec(sql))
        throw database.engineError(q.lastError());
    return q;
}

}  // namespace

int current(SchemaKind kind)
{
    // Steps are numbered from 1 with no gaps, so the count equals the last version: two steps mean
    // version 2.
    return static_cast<int>(schema::upgradeSteps(kind).size());
}

int stored(Database& database)
{
    return database.engine().storedSchemaVersion();
}

QString newerFileText(const QString& file, int fileVersion, int programVersion)
{
    return QStringLiteral("O arquivo %1 está na versão %2 do esquema, mais nova que a versão %3 que este programa "
                          "conhece; ele não foi alterado. Use uma versão do programa que o conheça.")
        .arg(file)
        .arg(fileVersion)
        .arg(programVersion);
}

void refuseNewer(Database& database, SchemaKind kind)
{
    const int fileVersion = stored(database);
    if (fileVersion > current(kind))
        throw EngineError(newerFileText(database.filePath(), fileVersion, current(kind)), EngineError::Scope::Database);
}

void upgrade(Database& database, SchemaKind kind)
{
    // Checked outside any unit so that a current file costs no write. A newer file also differs
    // here and is refused inside the unit.
    if (stored(database) == current(kind))
        return;
    Transaction unit(database);
    // Read again inside the unit: another workstation may have upgraded the
    // file meanwhile.
    refuseNewer(database, kind);
    const int from = stored(database);
    // When the re-read shows the file already current, no step runs and the empty unit is just
    // committed.
    if (from < current(kind)) {
        // From version 0 with two steps, steps 1 and 2 run in order; from version 1, only step 2
        // runs.
        for (const schema::UpgradeStep& step : schema::upgradeSteps(kind))
            if (step.version > from)
                step.apply(database);
        store(database, current(kind));
    }
    unit.commit();
}

void store(Database& database, int version)
{
    const EngineBackend& engine = database.engine();
    // Creates the table only if missing; CHECK (id = 1) lets it hold a single row.
    execOrThrow(database,
                engine.internalTableStatement(QString::fromLatin1(versionTable),
                                              QStringLiteral("id INTEGER PRIMARY KEY CHECK (id = 1), "
                                                             "versao INTEGER NOT NULL, gravado_em TEXT NOT NULL")));
    QSqlQuery q = database.plainQuery();
    // A replace on id 1 overwrites the earlier row, so storing again never adds a second row.
    q.prepare(
        engine.replaceRowStatement(QString::fromLatin1(versionTable),
                                   {QStringLiteral("id"), QStringLiteral("versao"), QStringLiteral("gravado_em")}));
    q.addBindValue(1);
    q.addBindValue(version);
    q.addBindValue(QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
    if (!q.exec())
        throw database.engineError(q.lastError());
    // The engine's header is written last, after the table row.
    database.engine().storeSchemaVersion(version);
}

}  // namespace db::schema_version
