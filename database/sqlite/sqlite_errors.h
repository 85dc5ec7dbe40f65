#pragma once

#include "database/engine_error.h"
#include "database/retry_policy.h"

#include <QSqlError>
#include <QString>

namespace db::sqlite {

// SQLite's error texts as the engine layer's ("Key violation." for a
// duplicate key, the field and width of a text too long for its field, the
// table of "no such table"); any other text as SQLite gave it.
QString engineText(const QString& sqliteText);

// The failure of a statement on the database file `file`: the engine text,
// or, when the file as a whole failed (read-only, busy past the policy's
// bound), an error of Scope::Database naming it.
EngineError engineError(const QSqlError& error, const QString& file, const RetryPolicy& policy);

}  // namespace db::sqlite
