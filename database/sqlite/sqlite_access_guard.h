#pragma once

#include "database/engine_backend.h"
#include "database/local_sql_access_guard.h"

#include <QSqlDatabase>
#include <QString>

struct sqlite3;

namespace db {

// While it lives, the engine asks it about every table and field a statement
// compiled on the connection touches, in any spelling (a "*", a qualified or
// quoted name, a subquery, a condition): the engine layer's internal tables
// are never touched, and writes and password fields only as `access`
// allows. Nothing but reading, writing rows and adding a field passes. A
// refused statement fails to compile, so nothing of it runs; refusal() then
// says why.
class SqliteAccessGuard : public AccessGuardScope {
public:
    SqliteAccessGuard(const QSqlDatabase& connection, const StatementAccess& access);
    ~SqliteAccessGuard() override;
    SqliteAccessGuard(const SqliteAccessGuard&) = delete;
    SqliteAccessGuard& operator=(const SqliteAccessGuard&) = delete;

    // The first refusal, as the message to show; empty when none.
    QString refusal() const override { return refusal_; }

private:
    static int authorize(void* guard, int action, const char* first, const char* second, const char* database,
                         const char* trigger);
    int decide(int action, const QString& first, const QString& second);
    int decideWrite(const QString& table);
    int refuse(const QString& message);

    sqlite3* handle_;
    StatementAccess access_;
    QString refusal_;
};

}  // namespace db
