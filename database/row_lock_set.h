#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <utility>

namespace db {

class Database;

// The record locks of every row of a table that meets a condition, as
// Table::edit takes them one row at a time. A change made by one statement
// over many rows takes them all first, so that it never writes a row that
// another workstation is editing. The locks are released on destruction.
class RowLockSet {
public:
    RowLockSet(Database& database, const QString& table);
    ~RowLockSet();
    RowLockSet(const RowLockSet&) = delete;
    RowLockSet& operator=(const RowLockSet&) = delete;

    // Locks the rows where `condition` (local SQL over the table's fields,
    // with :names bound from `binds`) holds. False when one of them is held
    // elsewhere; then none is held.
    bool tryLock(const QString& condition, const QList<std::pair<QString, QVariant>>& binds);
    void release();

private:
    Database& database_;
    QString table_;
    qint64 tableId_ = 0;
    QList<qint64> held_;
};

}  // namespace db
