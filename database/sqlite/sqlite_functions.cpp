#include "database/sqlite/sqlite_functions.h"

#include "common/money.h"
#include "database/engine_error.h"
#include "database/sqlite/sqlite_statement.h"

#include <QString>
#include <QVariant>

#include <sqlite3.h>

namespace db {

namespace {
template <bool Upper>
void changeCase(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (argc != 1 || sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const int bytes = sqlite3_value_bytes(argv[0]);
    const QString s = QString::fromUtf8(text, bytes);
    const QByteArray out = (Upper ? s.toUpper() : s.toLower()).toUtf8();
    sqlite3_result_text(ctx, out.constData(), static_cast<int>(out.size()), SQLITE_TRANSIENT);
}

// MONEY_UNITS(x): the amount stored in a REAL as a whole count of
// ten-thousandths, read exactly as the program reads it (Money::fromDouble),
// so that statements can sum and truncate amounts in fixed point.
void moneyUnits(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (argc != 1 || sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    try {
        sqlite3_result_int64(ctx, Money::fromDouble(sqlite3_value_double(argv[0])).units());
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}
}  // namespace

void registerSqlFunctions(const QSqlDatabase& connection)
{
    sqlite3* db = SqliteStatement::handleOf(connection);
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function(db, "upper", 1, flags, nullptr, &changeCase<true>, nullptr, nullptr);
    sqlite3_create_function(db, "lower", 1, flags, nullptr, &changeCase<false>, nullptr, nullptr);
    sqlite3_create_function(db, "money_units", 1, flags, nullptr, &moneyUnits, nullptr, nullptr);
}

}  // namespace db
