#pragma once

#include <QSqlDatabase>

namespace db {

// Replaces SQLite's ASCII-only UPPER and LOWER on a connection with versions
// that also change accented letters ("ação" -> "AÇÃO"), as the local SQL of
// the program expects, and adds MONEY_UNITS(amount): an amount as a whole
// number of ten-thousandths, exactly as Money reads it, for statements that
// sum and truncate amounts in fixed point.
void registerSqlFunctions(const QSqlDatabase& connection);

}  // namespace db
