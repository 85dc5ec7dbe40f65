/*
 * Builds the backend of a named engine, checks that a server engine can be reached, decides which
 * bound values count as NULL, and gives every backend a default many-row lock built from its
 * single-row locks.
 */
#include "database/engine_backend.h"

#include "database/engine_choice.h"
#include "database/postgres/postgres_backend.h"
#include "database/sqlite/sqlite_backend.h"

#include <QDateTime>

namespace db {

std::unique_ptr<EngineBackend> makeEngineBackend(const QString& engine)
{
    // Names match regardless of case, so "SQLite" also gives the SQLite backend.
    if (engine.compare(QLatin1String("sqlite"), Qt::CaseInsensitive) == 0)
        return std::make_unique<SqliteBackend>();
    if (engine.compare(QLatin1String("postgres"), Qt::CaseInsensitive) == 0)
        return std::make_unique<PostgresBackend>();
    // An unknown engine concerns the database as a whole, not one row.
    throw EngineError(
        QStringLiteral("Motor de banco de dados desconhecido: \"%1\". O programa conhece: sqlite, postgres.")
            .arg(engine),
        EngineError::Scope::Database);
}

// Here, beside the list of backends: only an engine on a server is reached.
void checkServerReachable()
{
    if (chosenEngine().compare(QLatin1String("postgres"), Qt::CaseInsensitive) == 0)
        PostgresBackend::checkReachable();
}

bool bindsAsNull(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return true;
    switch (value.typeId()) {
    case QMetaType::QString:
        // A non-null variant may still hold a null text or date, so the contained value is tested;
        // an empty but non-null text does not count as null.
        return value.toString().isNull();
    case QMetaType::QByteArray:
        return value.toByteArray().isNull();
    case QMetaType::QDate:
        return value.toDate().isNull();
    case QMetaType::QTime:
        return value.toTime().isNull();
    case QMetaType::QDateTime:
        return value.toDateTime().isNull();
    default:
        return false;
    }
}

bool EngineBackend::lockRows(qint64 tableId, const QList<qint64>& rowIds)
{
    for (qsizetype i = 0; i < rowIds.size(); ++i) {
        if (!lockRow(tableId, rowIds[i])) {
            // The first refusal releases the i rows already locked: locking 5, 8 and 9 and failing
            // at 9 unlocks 5 and 8.
            unlockRows(tableId, rowIds.first(i));
            return false;
        }
    }
    return true;
}

void EngineBackend::unlockRows(qint64 tableId, const QList<qint64>& rowIds)
{
    for (const qint64 rowId : rowIds)
        unlockRow(tableId, rowId);
}

}  // namespace db
