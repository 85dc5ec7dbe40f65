#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;

namespace db {

// A prepared statement on the SQLite handle under a Qt connection, for the
// hot paths (cursor pages) where Qt's cached result costs more than the
// query itself. Errors throw EngineError with the engine's text.
class SqliteStatement {
public:
    SqliteStatement(const QSqlDatabase& connection, const QString& sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    void bind(int position, const QVariant& value);  // 1-based; storage values (text, integer, real, blob, null)
    bool step();                                     // true while there is a row
    sqlite3_stmt* handle() const { return stmt_; }

    static sqlite3* handleOf(const QSqlDatabase& connection);

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace db
