#pragma once

#include <QSqlDatabase>

namespace db {

// Replaces SQLite's ASCII-only UPPER and LOWER on a connection with versions
// that also change accented letters ("ação" -> "AÇÃO"), as the local SQL of
// the program expects.
void registerSqlFunctions(const QSqlDatabase& connection);

} // namespace db
