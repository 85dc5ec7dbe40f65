#pragma once

#include "database/engine_error.h"

#include <QSqlError>
#include <QString>

namespace db::postgres {

// A server failure (its SQLSTATE and message) as the engine layer's text:
// "Key violation." on a duplicate key, a missing table as the table engine
// names it, lost connections and transactions the server undid as
// sentences a person can act on.
QString engineText(const QString& sqlState, const QString& serverText);
// A connection the server (named as serverName) refused or could not
// make: one sentence with the first line of the client's reason.
EngineError connectFailure(const QString& serverName, const QString& clientText);
// Lost connections concern the whole database; the rest one statement.
EngineError engineError(const QSqlError& error, const QString& location);

}  // namespace db::postgres
