/*
 * Turns SQLite's error texts and result codes into the engine layer's messages: engineText matches
 * known message shapes, and engineError checks the result code for whole-file failures before
 * falling back to the text.
 */
#include "database/sqlite/sqlite_errors.h"

#include <QStringList>

namespace db::sqlite {

namespace {
// SQLite's primary result codes, the low byte of the extended ones.
constexpr int sqliteBusy = 5;
constexpr int sqliteReadOnly = 8;
}  // namespace

QString engineText(const QString& sqliteText)
{
    if (sqliteText.contains(QLatin1String("UNIQUE constraint failed")))
        return engine_text::keyViolation;
    static const QString checkPrefix = QStringLiteral("CHECK constraint failed: ");
    if (sqliteText.startsWith(checkPrefix)) {
        // Constraint names are "<field> max <size>".
        const QStringList parts = sqliteText.mid(checkPrefix.size()).split(QLatin1Char(' '));
        // E.g. "CHECK constraint failed: Name max 40" splits into Name, max and 40 and reports
        // Name as too long for 40; any other shape keeps SQLite's text.
        if (parts.size() == 3 && parts[1] == QLatin1String("max"))
            return engine_text::textTooLong(parts[0], parts[2].toInt());
    }
    static const QString noTable = QStringLiteral("no such table: ");
    if (sqliteText.startsWith(noTable))
        return engine_text::tableDoesNotExist(sqliteText.mid(noTable.size()));
    return sqliteText;
}

EngineError engineError(const QSqlError& error, const QString& file, const RetryPolicy& policy)
{
    // Masking the low byte turns an extended result code into its primary one, so extended busy
    // and read-only codes land here too.
    const int primaryCode = error.nativeErrorCode().toInt() & 0xff;
    if (primaryCode == sqliteReadOnly)
        return EngineError(engine_text::databaseReadOnly(file), EngineError::Scope::Database);
    if (primaryCode == sqliteBusy)
        return EngineError(engine_text::databaseBusy(file, policy.boundText()), EngineError::Scope::Database);
    return EngineError(engineText(error.databaseText().isEmpty() ? error.text() : error.databaseText()));
}

}  // namespace db::sqlite
