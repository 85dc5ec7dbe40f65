#pragma once

#include "database/local_sql_access_guard.h"
#include "database/stored_cell.h"
#include "database/table_def.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>
#include <vector>

class QSqlQuery;

namespace db {

class Database;
class EngineStatement;

// A statement in the program's local SQL dialect (see local_sql.h), run on
// one database. Parameters are bound by name (":CodFil" is bound as
// "CodFil"); a SELECT is read forward, one row at a time. Result columns that
// come straight from a table field are typed as that field (dates as QDate,
// logicals as bool...). In a join, a field name that repeats an earlier one
// is exposed as Name_1 (Name_2...), so the bare name means the first table's.
// Rows are read through the engine's own statement, and the typed readers
// (asInteger, asString...) take a plain column's value without building a
// QVariant.
// Before anything runs, a statement is refused (EngineError) when the
// dialect's guard refuses it (local_sql_access_guard.h), when a parameter has
// no value, and when it goes beyond the query's access (StatementAccess).
class Query {
public:
    explicit Query(Database& db);
    Query(Database& db, const QString& statement);
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    void setSql(const QString& statement);
    QString sql() const { return statement_; }
    void bind(const QString& name, const QVariant& value);  // with or without ':'; any case
    void setAccess(const StatementAccess& access) { access_ = access; }
    // True when the statement is not a SELECT (it writes rows or adds a
    // field). Throws EngineError when it is refused.
    bool changesData();

    void open();  // runs a SELECT and stands on its first row
    int exec();   // runs any statement; returns the rows changed
    void close();
    bool active() const { return active_; }

    bool eof() const { return eof_; }
    void next();

    int fieldCount() const { return static_cast<int>(names_.size()); }
    QString fieldName(int column) const { return names_.value(column); }
    int fieldIndex(const QString& name) const;  // -1 when missing
    // The table field a result column comes from, when it comes from one.
    std::optional<FieldDef> sourceField(int column) const;

    QVariant value(int column) const;
    QVariant value(const QString& name) const;  // throws EngineError on an unknown name
    bool isNull(const QString& name) const;
    QString asString(const QString& name) const;
    qint64 asInteger(const QString& name) const;
    double asDouble(const QString& name) const;
    QDate asDate(const QString& name) const;

private:
    QList<TranslatedStatement> translate();
    void prepare(QSqlQuery& query, const TranslatedStatement& statement);
    void runLayoutChange(QSqlQuery& query, const TranslatedStatement& statement);
    void fetchRow();
    const StoredCell* cellOf(const QString& name, const FieldDef** source) const;

    Database& db_;
    QString statement_;
    QList<std::pair<QString, QVariant>> params_;
    StatementAccess access_;
    std::unique_ptr<EngineStatement> rows_;
    int engineColumns_ = 0;
    QStringList names_;
    QList<int> columns_;  // the engine's column of each of names_
    QList<std::optional<FieldDef>> sources_;
    std::vector<StoredCell> cells_;  // the current row, every engine column
    QByteArray bytes_;
    bool active_ = false;
    bool eof_ = true;
};

}  // namespace db
