#pragma once

#include "database/engine_error.h"
#include "database/local_sql.h"
#include "database/local_sql_access_guard.h"
#include "database/stored_cell.h"
#include "database/table_def.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>
#include <vector>

class QSqlError;
class QSqlQuery;

namespace db {

struct RetryPolicy;

// The seam between the table engine layer and the engine it runs on.
//
// Database, Table, Query, the catalog and the schema code know the engine
// only through this interface; everything that depends on one engine lives
// behind it, in database/<engine>/ (SQLite in database/sqlite/). A Database
// picks its backend when it opens (makeEngineBackend) and keeps it for its
// whole life: one backend object is one engine session, with its own
// connection and its own record locks.
//
// What a backend answers for:
//  - statements: prepared statements for the hot paths (cursor pages, bulk
//    inserts) and for the rows of a Query, and the parameter count of a
//    statement prepared through Qt Sql;
//  - row identity: the expression that names one row of a table, used for
//    keyset paging, update, delete and record locks;
//  - storage conversion: how typed values (dates, logicals, amounts...) are
//    stored and read back, and the DDL of a table layout;
//  - error translation: the engine's failures as the engine layer's texts
//    ("Key violation." on a duplicate key...);
//  - the program's SQL functions (accented UPPER/LOWER, MONEY_UNITS);
//  - record and table locks that vanish with their holder;
//  - the access guard of statements typed by a person, and the wait while
//    another process holds the database;
//  - the translation of the local SQL dialect into the engine's SQL.

// The table and field a result column comes from.
struct ColumnOrigin {
    QString table;
    QString field;
};

// Whether a value is bound as NULL: a null variant, or a null text, byte
// array, date, time or timestamp inside one, as Qt's drivers bind them.
bool bindsAsNull(const QVariant& value);

// A statement prepared on the engine's own interface, for paths where Qt's
// per-value cost would outweigh the statement. Positions are 1-based; a
// value is a storage value (see EngineBackend::toStorage). Failures throw
// EngineError with the engine layer's text.
class EngineStatement {
public:
    virtual ~EngineStatement() = default;

    // bind() binds NULL for whatever bindsAsNull() counts as null.
    virtual void bind(int position, const QVariant& stored) = 0;
    virtual void bindNull(int position) = 0;
    virtual void bindInteger(int position, qint64 value) = 0;
    virtual void bindReal(int position, double value) = 0;
    virtual void bindText(int position, QByteArrayView utf8) = 0;
    virtual void bindDate(int position, const QDate& date) = 0;

    virtual bool step() = 0;   // true while there is a row
    virtual void reset() = 0;  // ready to run again with new values
    // Appends the first `columns` cells of the current row to `cells`, and
    // their text and blob bytes to `bytes`.
    virtual void readRow(int columns, std::vector<StoredCell>& cells, QByteArray& bytes) = 0;

    // The count of '?' the statement has.
    virtual int parameterCount() const = 0;
    // The result's columns: their count, names and the table field each
    // comes from, when it comes straight from one. Known once step() has
    // run.
    virtual int columnCount() const = 0;
    virtual QString columnName(int column) const = 0;
    virtual std::optional<ColumnOrigin> columnOrigin(int column) = 0;
};

// While it lives, the statement it was made for is checked against a
// StatementAccess as it is prepared on the connection; a refused one is not
// prepared and refusal() says why (the refusal may be known at once).
class AccessGuardScope {
public:
    virtual ~AccessGuardScope() = default;
    virtual QString refusal() const = 0;
};

class EngineBackend {
public:
    virtual ~EngineBackend() = default;

    virtual QString engineName() const = 0;

    // ---- connection
    // Where the database a directory holds under fileName lives on this
    // engine: the file itself, or a schema on the server named after it.
    virtual QString locationOf(const QString& directory, const QString& fileName) const = 0;
    virtual bool exists(const QString& location) const = 0;
    // A location beside `location` to build a new database in, and moving a
    // complete one into place; false when `location` exists meanwhile.
    virtual QString buildingLocation(const QString& location, const QString& tag) const = 0;
    virtual bool moveInto(const QString& building, const QString& location) const = 0;
    // Refuses (EngineError, naming it) a location that exists but cannot
    // hold a database; nothing is created over it.
    virtual void refuseDamaged(const QString& location) const = 0;
    // Opens the location and reads it; writes nothing. The policy says how
    // long a statement waits while another process holds the database; it
    // must outlive the backend.
    virtual void connect(const QString& location, const QString& connectionName, const RetryPolicy& policy) = 0;
    // Session settings, SQL functions and record locks; may write.
    virtual void configure() = 0;
    virtual QSqlDatabase connection() const = 0;
    virtual void disconnect() = 0;
    // Removes whatever a location left behind (a half-built database), or
    // only its record lock storage.
    virtual void removeStorage(const QString& location, bool lockStorageOnly) const = 0;
    // A larger memory cache while a bulk load runs.
    virtual void enlargeCache() = 0;

    // ---- statements
    virtual std::unique_ptr<EngineStatement> prepare(const QString& sql) = 0;
    // A SELECT of Query: any statement, typed by a person too, so an engine
    // that keeps the statements of prepare() does not keep this one.
    virtual std::unique_ptr<EngineStatement> prepareQuery(const QString& sql) = 0;
    // Of a statement prepared through Qt Sql on connection(); -1 when unknown.
    virtual int parameterCount(const QSqlQuery& prepared) const = 0;
    virtual std::unique_ptr<AccessGuardScope> guardAccess(const StatementAccess& access,
                                                          const TranslatedStatement& statement) = 0;
    // The engine's text of a local SQL statement. Throws LocalSqlError.
    virtual QList<TranslatedStatement> translate(const QString& localSql, const LocalSqlContext& context) const = 0;
    virtual QString beginTransactionStatement() const = 0;
    // True when the open transaction can no longer commit because a statement
    // of it failed (an engine that aborts the whole transaction on an error,
    // where COMMIT would quietly roll it back).
    virtual bool transactionFailed() const { return false; }
    // Statements run before BEGIN and after the end of a unit whose rows may be
    // lost, though never half kept, when the machine fails right after it
    // commits (the rebuilt contents of a report's work table): its commit
    // need not wait for the disk.
    virtual QStringList relaxedUnitBegins() const = 0;
    virtual QStringList relaxedUnitEnds() const = 0;

    // ---- row identity and index terms
    virtual QString rowIdentity() const = 0;
    // The term a field is indexed and ordered by, over a column reference
    // ("\"Filial\"", "i.Filial"): blanks (NULL) sort first and compare equal
    // to sortDefault, so keyset comparisons never meet NULL. Every index of
    // the layouts is built on these terms, so a condition written with them
    // is answered from the index.
    virtual QString sortTerm(const FieldDef& field, const QString& column) const = 0;
    // The stored value a blank field orders as.
    virtual QVariant sortDefault(const FieldDef& field) const = 0;

    // ---- storage
    virtual QVariant toStorage(const FieldDef& field, const QVariant& value) const = 0;  // throws on a bad value
    virtual QVariant fromStorage(const FieldDef& field, const QVariant& stored) const = 0;
    // A typed parameter value (QDate, bool...) as the tables store it.
    virtual QVariant bindable(const QVariant& typed) const = 0;
    virtual QStringList createTableStatements(const TableDef& def) const = 0;
    virtual QString addFieldStatement(const QString& table, const FieldDef& field) const = 0;
    // The engine layer's own tables (catalog, schema version): created when
    // missing from a column list in plain SQL types ("name TEXT PRIMARY KEY,
    // ..."), and a row written over the one of the same key, with one '?'
    // per column.
    virtual QString internalTableStatement(const QString& table, const QString& columns) const = 0;
    virtual QString replaceRowStatement(const QString& table, const QStringList& columns) const = 0;
    // The schema version kept by the engine itself beside the version table.
    virtual int storedSchemaVersion() = 0;
    virtual void storeSchemaVersion(int version) = 0;
    // After rows were written with explicit values of an AutoInc field: the
    // next value the engine generates follows the largest one in the table.
    virtual void advanceAutoIncrement(const QString& table, const QString& field) = 0;

    // ---- errors
    virtual QString engineText(const QString& nativeText) const = 0;
    // As engineText, or, when the database as a whole failed (cannot be
    // written, busy past the policy's bound), an error of Scope::Database
    // naming the location.
    virtual EngineError engineError(const QSqlError& error, const QString& location,
                                    const RetryPolicy& policy) const = 0;

    // ---- record and table locks (non-blocking; false when held elsewhere)
    virtual bool lockRow(qint64 tableId, qint64 rowId) = 0;
    virtual void unlockRow(qint64 tableId, qint64 rowId) = 0;
    // Many rows at once: all of them, or none (false) when one is held elsewhere.
    virtual bool lockRows(qint64 tableId, const QList<qint64>& rowIds);
    virtual void unlockRows(qint64 tableId, const QList<qint64>& rowIds);
    virtual bool lockTableShared(qint64 tableId) = 0;
    virtual bool lockTableExclusive(qint64 tableId) = 0;
    virtual void unlockTable(qint64 tableId) = 0;
};

// The engine a Database opens on when none is chosen (see engine_choice.h).
inline const QString defaultEngine = QStringLiteral("sqlite");

// A backend of the named engine ("sqlite", "postgres"); throws EngineError
// for an engine this program does not know.
std::unique_ptr<EngineBackend> makeEngineBackend(const QString& engine);

}  // namespace db
