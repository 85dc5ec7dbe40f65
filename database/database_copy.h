#pragma once

#include <QList>
#include <QString>

#include <functional>

namespace db {

class Database;

// What a copy of one table left: the rows on each side and, for every
// number field, the sums of its values on each side in whole
// ten-thousandths.
struct TableCopyCheck {
    QString table;
    qint64 sourceRows = 0;
    qint64 targetRows = 0;
    QList<std::pair<QString, std::pair<qint64, qint64>>> sums;  // field, (source, target)

    bool matches() const;
};

// Copies every row of every table of `source` into `target`, whichever
// engines they run on, and compares the two afterwards. `target` must hold
// no row in any table (it is given every table and field the source's
// have); the whole copy is one unit of work of the target, so a failed or
// interrupted copy leaves it empty, and the source is only read. Values of
// AutoInc fields are copied as they are, and the target's next one follows
// the largest. Throws EngineError when the target is not empty or a row
// cannot be written. `progress` is told each table and the rows copied so
// far; what it throws ends the copy.
QList<TableCopyCheck> copyDatabase(Database& source, Database& target,
                                   const std::function<void(const QString& table, qint64 rows)>& progress = {});

// The figures of every table of `source` against the same table of
// `target` (a table the target lacks has no rows there).
QList<TableCopyCheck> compareDatabases(Database& source, Database& target);

// True when some table of the database holds a row.
bool holdsRows(Database& database);

}  // namespace db
