/*
 * Runs SQL through libpq on the connection a QSqlDatabase holds, without going through the
 * driver's own queries. Each statement is prepared on the server under a process-wide unique name,
 * after its '?' markers are rewritten to $n. Parameters are kept as text until step sends them all
 * through PQexecPrepared. Rows are then read from the whole held result into StoredCell values,
 * with text and blobs appended to a caller's byte buffer. A kept ServerStatement shares one
 * prepared name among many objects, which never deallocate it. The call order is: construct, bind,
 * step until false, calling readRow after each true step, then reset before binding again.
 */
#include "database/postgres/postgres_statement.h"

#include "database/engine_error.h"
#include "database/postgres/postgres_errors.h"

#include <QAtomicInt>
#include <QDate>
#include <QSqlDriver>

#include <libpq-fe.h>

namespace db {

namespace {
// Shared by every connection in the process. fetchAndAddRelaxed gives each name a distinct number
// even across threads.
QAtomicInt statementCounter;

// Type oids of the server's catalog (stable across versions).
constexpr Oid boolOid = 16;
constexpr Oid byteaOid = 17;
constexpr Oid int8Oid = 20;
constexpr Oid int2Oid = 21;
constexpr Oid int4Oid = 23;
constexpr Oid float4Oid = 700;
constexpr Oid float8Oid = 701;
// Only these types are decoded in readRow; every other type arrives as text.
constexpr Oid numericOid = 1700;

// Uses the result's SQLSTATE and message, or the connection's message when the result is null. It
// frees the result before throwing, so callers must not touch it afterwards.
[[noreturn]] void fail(PGresult* result, pg_conn* conn)
{
    const QString sqlState = result ? QString::fromLatin1(PQresultErrorField(result, PG_DIAG_SQLSTATE)) : QString();
    const QString text = QString::fromUtf8(result ? PQresultErrorMessage(result) : PQerrorMessage(conn)).trimmed();
    PQclear(result);
    throw EngineError(postgres::engineText(sqlState, text));
}
}  // namespace

namespace postgres {
// Example: "WHERE b = ? AND c = '?' -- ?" becomes "WHERE b = $1 AND c = '?' -- ?" with *count set
// to 1.
QString numberedPlaceholders(const QString& sql, int* count)
{
    QString out;
    out.reserve(sql.size() + 16);
    int n = 0;
    QChar quote;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        // Inside quotes, every character is copied until the same quote character comes back. A
        // doubled quote closes and reopens the quote, so 'it''s' still ends in the right place.
        if (!quote.isNull()) {
            out += c;
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
            out += c;
        } else if (c == QLatin1Char('-') && sql.mid(i, 2) == QLatin1String("--")) {
            const qsizetype end = sql.indexOf(QLatin1Char('\n'), i);
            const qsizetype stop = end < 0 ? sql.size() : end;
            out += sql.mid(i, stop - i);
            // Setting i to stop - 1 lets the loop's ++i land on the newline, which is then copied
            // as an ordinary character.
            i = stop - 1;
        } else if (c == QLatin1Char('?')) {
            out += QLatin1Char('$') + QString::number(++n);
        } else {
            out += c;
        }
    }
    if (count)
        *count = n;
    return out;
}
}  // namespace postgres

pg_conn* PostgresStatement::handleOf(const QSqlDatabase& connection)
{
    const QVariant handle = connection.driver()->handle();
    // Both spellings of the handle's type name are accepted; anything else, or an invalid handle,
    // throws.
    if (!handle.isValid() ||
        (qstrcmp(handle.typeName(), "PGconn*") != 0 && qstrcmp(handle.typeName(), "pg_conn*") != 0))
        throw EngineError(QStringLiteral("The table engine connection is not PostgreSQL."));
    // The pointer is borrowed: the QSqlDatabase keeps the connection, so a statement must not
    // outlive it.
    return *static_cast<pg_conn* const*>(handle.constData());
}

namespace {
QByteArray nextStatementName()
{
    // Gives names such as contabil_st_0 and contabil_st_1, so two statements on one session never
    // collide.
    return "contabil_st_" + QByteArray::number(statementCounter.fetchAndAddRelaxed(1));
}

void prepareOnServer(pg_conn* conn, const QByteArray& name, const QString& sql, int* parameters)
{
    const QByteArray text = postgres::numberedPlaceholders(sql, parameters).toUtf8();
    // paramTypes is null, so the server infers each parameter's type. The count from the rewrite
    // becomes nParams.
    PGresult* prepared = PQprepare(conn, name.constData(), text.constData(), *parameters, nullptr);
    if (PQresultStatus(prepared) != PGRES_COMMAND_OK)
        fail(prepared, conn);
    PQclear(prepared);
}
}  // namespace

PostgresStatement::PostgresStatement(const QSqlDatabase& connection, const QString& sql, ColumnOrigins* origins)
    : conn_(handleOf(connection)), name_(nextStatementName()), origins_(origins)
{
    prepareOnServer(conn_, name_, sql, &parameters_);
    // Every parameter starts as NULL, so any position left unbound is sent as SQL NULL.
    values_.resize(static_cast<size_t>(parameters_));
    nulls_.assign(static_cast<size_t>(parameters_), true);
}

// Skips preparing and reuses the kept statement's name and parameter count.
PostgresStatement::PostgresStatement(const QSqlDatabase& connection, std::shared_ptr<ServerStatement> kept)
    : conn_(handleOf(connection)), name_(kept->name), kept_(kept), parameters_(kept->parameters)
{
    values_.resize(static_cast<size_t>(parameters_));
    nulls_.assign(static_cast<size_t>(parameters_), true);
}

// Prepares once on the server. The returned ServerStatement is then shared by the objects built
// from it.
std::shared_ptr<ServerStatement> PostgresStatement::prepareKept(const QSqlDatabase& connection, const QString& sql)
{
    auto kept = std::make_shared<ServerStatement>();
    kept->name = nextStatementName();
    prepareOnServer(handleOf(connection), kept->name, sql, &kept->parameters);
    return kept;
}

PostgresStatement::~PostgresStatement()
{
    PQclear(result_);
    // DEALLOCATE is skipped for kept statements and on a connection that is not OK. Its result is
    // freed unread, so a failure here is ignored.
    if (!kept_ && PQstatus(conn_) == CONNECTION_OK && PQtransactionStatus(conn_) != PQTRANS_INERROR)
        PQclear(PQexec(conn_, ("DEALLOCATE " + name_).constData()));
    // Inside a failed transaction the statement stays until the session
    // ends; its name is never used again.
}

void PostgresStatement::set(int position, const QByteArray& text, bool null)
{
    // Positions are 1-based to match $1..$n. With two parameters, positions 0 and 3 throw.
    if (position < 1 || position > parameters_)
        throw EngineError(QStringLiteral("Parameter %1 out of range.").arg(position));
    values_[static_cast<size_t>(position - 1)] = text;
    nulls_[static_cast<size_t>(position - 1)] = null;
}

void PostgresStatement::bind(int position, const QVariant& v)
{
    if (bindsAsNull(v)) {
        bindNull(position);
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Bool:
        set(position, v.toBool() ? QByteArrayLiteral("t") : QByteArrayLiteral("f"));
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
        bindInteger(position, v.toLongLong());
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        bindReal(position, v.toDouble());
        break;
    case QMetaType::QDate:
        bindDate(position, v.toDate());
        break;
    case QMetaType::QByteArray: {
        size_t length = 0;
        const QByteArray raw = v.toByteArray();
        // Values travel in text format, so bytea must be escaped. The escaped buffer ends in a
        // NUL, which is why QByteArray is built from the char pointer.
        unsigned char* escaped = PQescapeByteaConn(conn_, reinterpret_cast<const unsigned char*>(raw.constData()),
                                                   static_cast<size_t>(raw.size()), &length);
        set(position, QByteArray(reinterpret_cast<const char*>(escaped)));
        PQfreemem(escaped);
        break;
    }
    default:
        // Any other type is sent as the UTF-8 of its toString().
        bindText(position, v.toString().toUtf8());
        break;
    }
}

void PostgresStatement::bindNull(int position)
{
    set(position, QByteArray(), true);
}

void PostgresStatement::bindInteger(int position, qint64 value)
{
    set(position, QByteArray::number(value));
}

void PostgresStatement::bindReal(int position, double value)
{
    // The shortest text that reads back as the same double: an amount
    // compared with a numeric column meets it exactly.
    set(position, QByteArray::number(value, 'g', QLocale::FloatingPointShortest));
}

void PostgresStatement::bindText(int position, QByteArrayView utf8)
{
    set(position, utf8.toByteArray());
}

void PostgresStatement::bindDate(int position, const QDate& date)
{
    // An invalid date binds NULL, not an empty string. A valid one is sent as yyyy-MM-dd.
    if (!date.isValid())
        bindNull(position);
    else
        set(position, date.toString(Qt::ISODate).toLatin1());
}

bool PostgresStatement::step()
{
    // Only the first step of a run executes the statement; later steps just advance over the held
    // result.
    if (!result_) {
        std::vector<const char*> values(static_cast<size_t>(parameters_));
        std::vector<int> lengths(static_cast<size_t>(parameters_));
        for (size_t i = 0; i < values.size(); ++i) {
            values[i] = nulls_[i] ? nullptr : values_[i].constData();
            lengths[i] = static_cast<int>(values_[i].size());
        }
        // Parameters and results are both in text format, which is why readRow parses numbers from
        // text.
        result_ = PQexecPrepared(conn_, name_.constData(), parameters_, values.data(), lengths.data(), nullptr, 0);
        const ExecStatusType status = PQresultStatus(result_);
        if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
            PGresult* failed = result_;
            // result_ is cleared before throwing, so reset and the destructor never free the
            // failed result twice, and the next step executes again.
            result_ = nullptr;
            // "cached plan must not change result type": the next run prepares anew.
            if (kept_ && qstrcmp(PQresultErrorField(failed, PG_DIAG_SQLSTATE), "0A000") == 0)
                kept_->stale = true;
            fail(failed, conn_);
        }
        // Starting at -1 makes the first increment reach row 0. With two tuples, the steps return
        // true, true, false; a command without rows returns false on its first step.
        row_ = -1;
    }
    return ++row_ < PQntuples(result_);
}

void PostgresStatement::reset()
{
    // Clearing the result makes the next step execute again with the current bindings.
    PQclear(result_);
    result_ = nullptr;
    row_ = -1;
}

// Precondition: the last step returned true. Text and blob cells hold an offset and length into
// bytes, not pointers, so later appends that reallocate bytes do not invalidate them.
void PostgresStatement::readRow(int columns, std::vector<StoredCell>& cells, QByteArray& bytes)
{
    for (int col = 0; col < columns; ++col) {
        StoredCell cell;
        // A NULL column keeps a default-constructed cell.
        if (!PQgetisnull(result_, row_, col)) {
            const char* text = PQgetvalue(result_, row_, col);
            const int length = PQgetlength(result_, row_, col);
            switch (PQftype(result_, col)) {
            case int2Oid:
            case int4Oid:
            case int8Oid:
                cell.kind = StoredCell::Kind::Integer;
                cell.integer = QByteArray::fromRawData(text, length).toLongLong();
                break;
            case boolOid:
                cell.kind = StoredCell::Kind::Integer;
                // Booleans become the integers 1 and 0.
                cell.integer = text[0] == 't' ? 1 : 0;
                break;
            case float4Oid:
            case float8Oid:
            case numericOid:
                cell.kind = StoredCell::Kind::Real;
                // numeric values are read as double, so digits beyond a double's precision are
                // lost.
                cell.real = QByteArray::fromRawData(text, length).toDouble();
                break;
            case byteaOid: {
                size_t raw = 0;
                // bytea arrives escaped in a text result and is unescaped before being appended.
                unsigned char* data = PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &raw);
                cell.kind = StoredCell::Kind::Blob;
                cell.offset = bytes.size();
                cell.length = static_cast<int>(raw);
                bytes.append(reinterpret_cast<const char*>(data), static_cast<qsizetype>(raw));
                PQfreemem(data);
                break;
            }
            default:
                cell.kind = StoredCell::Kind::Text;
                cell.offset = bytes.size();
                // The length comes from PQgetlength, so text containing NUL bytes is kept whole.
                cell.length = length;
                bytes.append(text, length);
                break;
            }
        }
        cells.push_back(cell);
    }
}

int PostgresStatement::columnCount() const
{
    // Before the first step there is no result, so the count is 0.
    return result_ ? PQnfields(result_) : 0;
}

QString PostgresStatement::columnName(int column) const
{
    return result_ ? QString::fromUtf8(PQfname(result_, column)) : QString();
}

std::optional<ColumnOrigin> PostgresStatement::columnOrigin(int column)
{
    if (!result_ || !origins_)
        return std::nullopt;
    const Oid table = PQftable(result_, column);
    const int field = PQftablecol(result_, column);
    // Computed columns have no source table or column, so they give no origin.
    if (table == InvalidOid || field <= 0)
        return std::nullopt;
    const auto key = qMakePair(static_cast<quint32>(table), field);
    // Lookups are cached in the caller's map by table oid and column number, so each pair hits the
    // catalog once.
    if (const auto it = origins_->constFind(key); it != origins_->constEnd())
        return *it;
    const QByteArray tableText = QByteArray::number(table);
    const QByteArray fieldText = QByteArray::number(field);
    const char* values[] = {tableText.constData(), fieldText.constData()};
    PGresult* names = PQexecParams(conn_,
                                   "SELECT c.relname, a.attname FROM pg_class c JOIN pg_attribute a ON "
                                   "a.attrelid = c.oid WHERE c.oid = $1::oid AND a.attnum = $2::int2",
                                   2, nullptr, values, nullptr, nullptr, 0);
    std::optional<ColumnOrigin> origin;
    // Only a single matching row is accepted. A failure or a missing row gives nullopt without
    // throwing and is not cached, so the next call asks again.
    if (PQresultStatus(names) == PGRES_TUPLES_OK && PQntuples(names) == 1) {
        origin = ColumnOrigin{QString::fromUtf8(PQgetvalue(names, 0, 0)), QString::fromUtf8(PQgetvalue(names, 0, 1))};
        origins_->insert(key, *origin);
    }
    PQclear(names);
    return origin;
}

}  // namespace db
