/*
 * Finds the rowids that meet a condition with one query, asks the database to lock them all in a
 * single request, and remembers them. release(), which runs at the start of each tryLock and in
 * the destructor, unlocks exactly the remembered rows.
 */
#include "database/row_lock_set.h"

#include "database/database.h"
#include "database/query.h"

namespace db {

RowLockSet::RowLockSet(Database& database, const QString& table)
    : database_(database), table_(table), tableId_(database.tableId(table))
{
}

RowLockSet::~RowLockSet()
{
    release();
}

bool RowLockSet::tryLock(const QString& condition, const QList<std::pair<QString, QVariant>>& binds)
{
    // Earlier locks are dropped first, so a refused try leaves nothing held.
    release();
    Query rows(database_, QStringLiteral("Select rowid as Linha from %1 where %2").arg(table_, condition));
    for (const auto& [name, value] : binds)
        rows.bind(name, value);
    rows.open();
    QList<qint64> wanted;
    for (; !rows.eof(); rows.next())
        wanted << rows.value(0).toLongLong();
    // All at once: one request to the engine, not one per row.
    if (!database_.tryLockRows(tableId_, wanted))
        return false;
    // held_ is set only after the engine grants every row.
    held_ = wanted;
    return true;
}

void RowLockSet::release()
{
    database_.unlockRows(tableId_, held_);
    held_.clear();
}

}  // namespace db
