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
    release();
    Query rows(database_, QStringLiteral("Select rowid as Linha from %1 where %2").arg(table_, condition));
    for (const auto& [name, value] : binds)
        rows.bind(name, value);
    rows.open();
    for (; !rows.eof(); rows.next()) {
        const qint64 rowId = rows.value(0).toLongLong();
        if (!database_.tryLockRow(tableId_, rowId)) {
            release();
            return false;
        }
        held_ << rowId;
    }
    return true;
}

void RowLockSet::release()
{
    for (const qint64 rowId : held_)
        database_.unlockRow(tableId_, rowId);
    held_.clear();
}

}  // namespace db
