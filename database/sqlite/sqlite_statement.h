#pragma once

#include "database/engine_backend.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;

namespace db {

// A prepared statement on the SQLite handle under a Qt connection, for the
// hot paths (cursor pages, bulk inserts) where Qt's cached result and
// per-value binding cost more than the statement itself. Errors throw
// EngineError with the engine's text.
class SqliteStatement : public EngineStatement {
public:
    SqliteStatement(const QSqlDatabase& connection, const QString& sql);
    ~SqliteStatement() override;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    void bind(int position, const QVariant& value) override;  // text, integer, real, blob, null
    void bindNull(int position) override;
    void bindInteger(int position, qint64 value) override;
    void bindReal(int position, double value) override;
    void bindText(int position, QByteArrayView utf8) override;
    void bindDate(int position, const QDate& date) override;  // ISO text
    bool step() override;
    void reset() override;
    void readRow(int columns, std::vector<StoredCell>& cells, QByteArray& bytes) override;
    int parameterCount() const override;
    int columnCount() const override;
    QString columnName(int column) const override;
    std::optional<ColumnOrigin> columnOrigin(int column) override;

    static sqlite3* handleOf(const QSqlDatabase& connection);

private:
    void check(int rc) const;

    sqlite3* db_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace db
