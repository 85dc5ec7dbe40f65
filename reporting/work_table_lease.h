#pragma once

#include "common/errors.h"
#include "database/table.h"

#include <QString>

namespace db {
class Database;
}

namespace reporting {

// Another workstation of the company is running the report that fills the
// work table.
class WorkTableInUse : public AppError {
public:
    WorkTableInUse() : AppError(message()) {}
    static QString message() { return QStringLiteral("Relatório em uso por outra estação."); }
};

// A company work table (CON301, TmpBal, "Con301_" + month ...) held by one
// report run from its build to its last printed line. Every workstation of
// the company shares the table, so the run opens it exclusively, through
// the engine's table lock: a second workstation running the same report
// meanwhile is refused with WorkTableInUse instead of mixing its rows into
// this run's. The lock goes when the lease is destroyed, also when the run
// fails, and with its holder when the holder's process dies.
class WorkTableLease {
public:
    // Throws WorkTableInUse when another session holds the table, or
    // db::EngineError when it cannot be opened.
    WorkTableLease(db::Database& database, const QString& tableName);
    WorkTableLease(const WorkTableLease&) = delete;
    WorkTableLease& operator=(const WorkTableLease&) = delete;

    // The table, open exclusively on its primary key.
    db::Table& table() { return table_; }

    // Deletes every row (the start of a run).
    void empty();

private:
    db::Table table_;
};

}  // namespace reporting
