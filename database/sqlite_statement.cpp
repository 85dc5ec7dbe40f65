/*
 * Prepares and runs statements directly on the sqlite3 handle behind a Qt connection, for callers
 * that step rows and read columns through handle(). Binding and stepping turn a non-OK SQLite code
 * into an EngineError whose message goes through Database::engineText.
 */
#include "database/sqlite_statement.h"

#include "database/database.h"
#include "database/engine_error.h"

#include <QSqlDriver>

#include <sqlite3.h>

namespace db {

sqlite3* SqliteStatement::handleOf(const QSqlDatabase& connection)
{
    const QVariant handle = connection.driver()->handle();
    // Only a handle that the driver reports as type sqlite3* is dereferenced.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        throw EngineError(QStringLiteral("The table engine connection is not SQLite."));
    return *static_cast<sqlite3* const*>(handle.constData());
}

SqliteStatement::SqliteStatement(const QSqlDatabase& connection, const QString& sql) : db_(handleOf(connection))
{
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(db_, text.constData(), static_cast<int>(text.size()), &stmt_, nullptr) != SQLITE_OK) {
        // The message is read before finalizing; the constructor throws, so the destructor never
        // runs to finalize stmt_.
        const QString message = QString::fromUtf8(sqlite3_errmsg(db_));
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        throw EngineError(Database::engineText(message));
    }
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(stmt_);
}

void SqliteStatement::bind(int position, const QVariant& v)
{
    int rc = SQLITE_OK;
    if (!v.isValid() || v.isNull()) {
        rc = sqlite3_bind_null(stmt_, position);
    } else {
        // Integer-like types and bool bind as INTEGER, float types as REAL and byte arrays as
        // BLOB; everything else binds as the UTF-8 text of its toString.
        switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::Bool:
            rc = sqlite3_bind_int64(stmt_, position, v.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(stmt_, position, v.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray b = v.toByteArray();
            rc = sqlite3_bind_blob64(stmt_, position, b.constData(), static_cast<sqlite3_uint64>(b.size()),
                                     SQLITE_TRANSIENT);
            break;
        }
        default: {
            const QByteArray t = v.toString().toUtf8();
            rc = sqlite3_bind_text64(stmt_, position, t.constData(), static_cast<sqlite3_uint64>(t.size()),
                                     SQLITE_TRANSIENT, SQLITE_UTF8);
            break;
        }
        }
    }
    // One check covers every branch, so any bind failure throws the same way.
    if (rc != SQLITE_OK)
        throw EngineError(Database::engineText(QString::fromUtf8(sqlite3_errmsg(db_))));
}

bool SqliteStatement::step()
{
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // Any other result, such as SQLITE_BUSY or a constraint failure, throws with the connection's
    // message.
    throw EngineError(Database::engineText(QString::fromUtf8(sqlite3_errmsg(db_))));
}

}  // namespace db
