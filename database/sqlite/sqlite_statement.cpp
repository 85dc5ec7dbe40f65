/*
 * Runs prepared statements directly on the sqlite3 handle behind a Qt connection. The handle is
 * taken from the driver once, at construction. Binds go through check, which turns any non-OK code
 * into an EngineError carrying the engine text, and step does the same for a failed step. readRow
 * copies each row's cells into the caller's vector and appends their text and blob bytes to one
 * shared block, so no QVariant or QString is built per cell.
 */
#include "database/sqlite/sqlite_statement.h"

#include "common/dates.h"

#include "database/engine_error.h"
#include "database/sqlite/sqlite_errors.h"

#include <QSqlDriver>

#include <sqlite3.h>

namespace db {

sqlite3* SqliteStatement::handleOf(const QSqlDatabase& connection)
{
    const QVariant handle = connection.driver()->handle();
    // The driver hands its handle over as a QVariant typed sqlite3*; an invalid handle, or any
    // other type, is refused rather than read as a pointer.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        throw EngineError(QStringLiteral("The table engine connection is not SQLite."));
    return *static_cast<sqlite3* const*>(handle.constData());
}

SqliteStatement::SqliteStatement(const QSqlDatabase& connection, const QString& sql) : db_(handleOf(connection))
{
    const QByteArray text = sql.toUtf8();
    // The message is read before finalizing, and stmt_ is finalized here because a throwing
    // constructor never runs the destructor.
    if (sqlite3_prepare_v2(db_, text.constData(), static_cast<int>(text.size()), &stmt_, nullptr) != SQLITE_OK) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(db_));
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        throw EngineError(sqlite::engineText(message));
    }
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(stmt_);
}

void SqliteStatement::check(int rc) const
{
    if (rc != SQLITE_OK)
        throw EngineError(sqlite::engineText(QString::fromUtf8(sqlite3_errmsg(db_))));
}

void SqliteStatement::bind(int position, const QVariant& v)
{
    if (bindsAsNull(v)) {
        bindNull(position);
        return;
    }
    // Integer-like types, bool included, bind as INTEGER, float types as REAL and byte arrays as
    // BLOB; anything else binds as the UTF-8 of its QVariant::toString.
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::Bool:
        bindInteger(position, v.toLongLong());
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        bindReal(position, v.toDouble());
        break;
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, since b is destroyed at the end of this
        // case.
        check(sqlite3_bind_blob64(stmt_, position, b.constData(), static_cast<sqlite3_uint64>(b.size()),
                                  SQLITE_TRANSIENT));
        break;
    }
    default:
        bindText(position, v.toString().toUtf8());
        break;
    }
}

void SqliteStatement::bindNull(int position)
{
    check(sqlite3_bind_null(stmt_, position));
}

void SqliteStatement::bindInteger(int position, qint64 value)
{
    check(sqlite3_bind_int64(stmt_, position, value));
}

void SqliteStatement::bindReal(int position, double value)
{
    check(sqlite3_bind_double(stmt_, position, value));
}

void SqliteStatement::bindText(int position, QByteArrayView utf8)
{
    // A view of no bytes at all is still an empty text, not NULL.
    check(sqlite3_bind_text64(stmt_, position, utf8.data() ? utf8.data() : "", static_cast<sqlite3_uint64>(utf8.size()),
                              SQLITE_TRANSIENT, SQLITE_UTF8));
}

void SqliteStatement::bindDate(int position, const QDate& date)
{
    if (!date.isValid()) {
        bindNull(position);
        return;
    }
    // yyyy-MM-dd without building a QString: bulk inserts bind one per row.
    char digits[8];
    // writeDateDigits fills the eight digits yyyyMMdd; when it reports failure, the text from
    // toIsoDate is bound instead.
    if (!writeDateDigits(date, digits)) {
        bindText(position, toIsoDate(date).toLatin1());
        return;
    }
    const char text[10] = {digits[0], digits[1], digits[2], digits[3], '-',
                           digits[4], digits[5], '-',       digits[6], digits[7]};
    // The array has no terminator, so the length 10 must be passed; SQLITE_TRANSIENT copies it off
    // this stack frame.
    check(sqlite3_bind_text(stmt_, position, text, 10, SQLITE_TRANSIENT));
}

bool SqliteStatement::step()
{
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    const QString message = QString::fromUtf8(sqlite3_errmsg(db_));
    // The message is captured before the reset, so the text reported is the step's own; the reset
    // leaves the statement ready to run again.
    sqlite3_reset(stmt_);
    throw EngineError(sqlite::engineText(message));
}

void SqliteStatement::reset()
{
    sqlite3_reset(stmt_);
}

void SqliteStatement::readRow(int columns, std::vector<StoredCell>& cells, QByteArray& bytes)
{
    // cells is appended to, one entry per column, and never cleared, so successive calls add up
    // rows.
    for (int col = 0; col < columns; ++col) {
        StoredCell cell;
        switch (sqlite3_column_type(stmt_, col)) {
        case SQLITE_INTEGER:
            cell.kind = StoredCell::Kind::Integer;
            cell.integer = sqlite3_column_int64(stmt_, col);
            break;
        case SQLITE_FLOAT:
            cell.kind = StoredCell::Kind::Real;
            cell.real = sqlite3_column_double(stmt_, col);
            break;
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            const bool text = sqlite3_column_type(stmt_, col) == SQLITE_TEXT;
            cell.kind = text ? StoredCell::Kind::Text : StoredCell::Kind::Blob;
            const void* data =
                text ? static_cast<const void*>(sqlite3_column_text(stmt_, col)) : sqlite3_column_blob(stmt_, col);
            cell.length = sqlite3_column_bytes(stmt_, col);
            // offset is the block's size before the append, so the cell points at its own bytes;
            // e.g. a 3-byte text read into a 10-byte block gets offset 10 and length 3.
            cell.offset = bytes.size();
            bytes.append(static_cast<const char*>(data), cell.length);
            break;
        }
        // NULL keeps the default cell of Kind::Null.
        default:
            break;
        }
        cells.push_back(cell);
    }
}

int SqliteStatement::parameterCount() const
{
    return sqlite3_bind_parameter_count(stmt_);
}

int SqliteStatement::columnCount() const
{
    return sqlite3_column_count(stmt_);
}

QString SqliteStatement::columnName(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(stmt_, column));
}

std::optional<ColumnOrigin> SqliteStatement::columnOrigin(int column)
{
    const char* table = sqlite3_column_table_name(stmt_, column);
    const char* origin = sqlite3_column_origin_name(stmt_, column);
    // Expression columns have no source table or column, so they yield no origin.
    if (!table || !origin)
        return std::nullopt;
    return ColumnOrigin{QString::fromUtf8(table), QString::fromUtf8(origin)};
}

}  // namespace db
