#pragma once

#include "database/engine_backend.h"

namespace db {

// The server has no hook that sees each table and field as a statement
// compiles, so the translated statement itself is judged before it is
// prepared, more strictly than the file engine judges it: a statement that
// writes when `access` allows only reading; a statement over a table that
// holds passwords which names the password field or reads "*" (name the
// fields), unless passwords are allowed; any name of the server's own
// catalogs ("pg_...", information_schema) or a function that reaches
// outside the company's tables (settings, large objects, files, other
// databases). A refused statement is never prepared, so nothing of it runs.
class PostgresAccessGuard : public AccessGuardScope {
public:
    PostgresAccessGuard(const StatementAccess& access, const TranslatedStatement& statement);
    QString refusal() const override { return refusal_; }

private:
    QString refusal_;
};

}  // namespace db
