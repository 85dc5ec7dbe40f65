#pragma once

#include "database/retry_policy.h"

#include <QSqlDatabase>

#include <optional>

namespace db {

// Makes a SQLite connection wait, with the pauses of a retry policy, while
// another process holds the database for writing, instead of failing with
// "database is locked". Each busy spell starts a new wait; once the policy's
// bound is spent the statement fails with SQLITE_BUSY. The policy is read at
// the start of each spell, so it may be changed later; it must outlive the
// connection, and so must this object.
class SqliteBusyWait {
public:
    SqliteBusyWait(const QSqlDatabase& connection, const RetryPolicy& policy);
    SqliteBusyWait(const SqliteBusyWait&) = delete;
    SqliteBusyWait& operator=(const SqliteBusyWait&) = delete;

private:
    static int onBusy(void* self, int count);

    const RetryPolicy& policy_;
    std::optional<RetryWait> wait_;
};

}  // namespace db
