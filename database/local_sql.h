#pragma once

#include "database/engine_error.h"
#include "database/table_def.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace db {

// Local SQL is the dialect the program's statements are written in: table
// names given as file names ("Contas.DB", Contas.DB, a quoted full path),
// string values in double quotes, date literals '01.02.2005' (day, month,
// year), ":"-named parameters whose names may hold '-' (":P-FIL"), and an
// ALTER TABLE that adds several typed fields at once. translateLocalSql turns
// one such statement into SQLite text with positional '?' placeholders; it is
// the SQLite backend's translation, and the engine layer reaches it through
// EngineBackend::translate.

// What the translator may ask about the database a statement runs on.
struct LocalSqlContext {
    std::function<bool(const QString& name)> isTable;  // bare table name known? (any case)
    std::function<bool(const QString& name)> isField;  // a field name of any table known? (any case)
    // Optional: whether the table has the field (any case). A bare name in
    // the ORDER BY of a query whose rows hold "*" of several tables is then
    // the first of those tables' on every engine, as this dialect reads it.
    std::function<bool(const QString& table, const QString& field)> tableHasField;
    // Optional: the primary-key fields of a table (empty for a table without
    // key). A SELECT over one table without ORDER BY is then read in the
    // table's key order (insertion order for a table without key), which is
    // the order the statements rely on when they give none.
    std::function<QStringList(const QString& table)> primaryKey;
    // The engine's differences: the term that names a row (the order of a
    // table without key), and whether the blank test of "x IS NULL" must
    // read x as text first (an engine that does not compare a number with '').
    QString rowIdentity = QStringLiteral("rowid");
    bool blankTestAsText = false;
    // An engine whose names are case-sensitive once quoted (and folded when
    // not) gets every known table and field name quoted in the catalog's
    // spelling, which `spelling` gives for a name in any case (empty when
    // unknown).
    bool quoteKnownNames = false;
    std::function<QString(const QString& name)> spelling;
};

struct TranslatedStatement {
    enum class Kind { Select, Insert, Update, Delete, AlterAdd, Other };
    Kind kind = Kind::Other;
    QString sql;             // SQLite text with positional '?' placeholders
    QStringList parameters;  // the parameter name of each '?', in order, without ':'
    QStringList tables;      // bare table names referenced, each once, in order of appearance
    QStringList tablePaths;  // full paths given as table names, if any
    // AlterAdd only: the table and the field added.
    QString alteredTable;
    FieldDef addedField;
};

// A statement the translator cannot read (unterminated text, impossible date
// literal, unsupported ALTER TABLE form...) or refuses (see
// local_sql_access_guard.h). The message says what and where. It is an
// EngineError: whoever runs a statement meets one kind of failure.
class LocalSqlError : public EngineError {
public:
    using EngineError::EngineError;
};

// One dialect statement may become several SQLite statements
// (ALTER TABLE t ADD a ..., ADD b ... gives one ALTER TABLE per field).
// Throws LocalSqlError on text it cannot read or refuses.
QList<TranslatedStatement> translateLocalSql(const QString& statement, const LocalSqlContext& context);

}  // namespace db
