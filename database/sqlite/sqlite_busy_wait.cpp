/*
 * Hands SQLite's busy retries to a RetryPolicy: each spell of contention gets a fresh RetryWait,
 * and SQLite keeps retrying while that wait still pauses.
 */
#include "database/sqlite/sqlite_busy_wait.h"

#include "database/sqlite/sqlite_statement.h"

#include <sqlite3.h>

namespace db {

SqliteBusyWait::SqliteBusyWait(const QSqlDatabase& connection, const RetryPolicy& policy) : policy_(policy)
{
    // Replaces the driver's fixed busy timeout.
    sqlite3_busy_handler(SqliteStatement::handleOf(connection), &SqliteBusyWait::onBusy, this);
}

int SqliteBusyWait::onBusy(void* self, int count)
{
    auto* busy = static_cast<SqliteBusyWait*>(self);
    // SQLite passes count 0 on the first call of a spell, so each spell restarts the policy's
    // wait.
    if (count == 0)
        busy->wait_.emplace(busy->policy_);
    return busy->wait_->pause() ? 1 : 0;
}

}  // namespace db
