/*
 * Keeps the program's storage on a PostgreSQL server, one schema per company database, through
 * Qt's QPSQL driver. Short-lived HelperConnection objects answer questions about schemas before
 * the session connection exists, or without it. connect opens the session connection and fixes its
 * search path. configure must follow it to create the schema and its functions and to learn the
 * schema's oid. Statements then go through exec, the prepared-statement cache in prepare, or
 * prepareQuery. Record and table locks are session advisory locks whose keys lockKey builds from
 * that oid, so they vanish when disconnect closes the connection.
 */
#include "database/postgres/postgres_backend.h"

#include "database/engine_choice.h"
#include "database/postgres/postgres_access_guard.h"
#include "database/postgres/postgres_errors.h"
#include "database/postgres/postgres_statement.h"
#include "database/postgres/postgres_storage.h"
#include "database/sql_names.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlResult>

#include <libpq-fe.h>

namespace db {

namespace {
// Numbers helper connections so that each has its own name in Qt's process-wide list of
// connections.
QAtomicInt helperCounter;

// Prefix of the schema comment that holds the schema version, written by storeSchemaVersion and
// read by storedSchemaVersion.
const QString versionTag = QStringLiteral("contabil-versao ");

// The server's notices ("... already exists, skipping") are not the user's business.
const QString quietNotices = QStringLiteral("options=-cclient_min_messages=warning");

// A short-lived connection of its own, for what a backend answers before
// (or without) connecting: whether a schema exists, removing one.
class HelperConnection {
public:
    // Opening happens in the constructor, so a helper that exists is connected; a failed open
    // throws connectFailure with the server's text.
    HelperConnection() : name_(QStringLiteral("contabil-pg-helper-%1").arg(helperCounter.fetchAndAddRelaxed(1)))
    {
        QSqlDatabase c = PostgresBackend::addServerConnection(name_);
        if (!c.open())
            throw postgres::connectFailure(PostgresBackend::serverName(), c.lastError().databaseText());
    }
    ~HelperConnection() { QSqlDatabase::removeDatabase(name_); }
    QSqlQuery run(const QString& sql, const QVariantList& binds = {}) const
    {
        QSqlQuery q(QSqlDatabase::database(name_, false));
        // Statements without values (DDL) cannot be prepared on the server.
        bool ok = binds.isEmpty() ? q.exec(sql) : q.prepare(sql);
        for (const QVariant& v : binds)
            q.addBindValue(v);
        if (ok && !binds.isEmpty())
            ok = q.exec();
        if (!ok)
            throw postgres::engineError(q.lastError(), PostgresBackend::serverName());
        return q;
    }

private:
    QString name_;
};

// The SQL functions of the program, created in each schema: immutable, so
// that indexes and the planner may use them.
const char* const functionStatements[] = {
    "CREATE OR REPLACE FUNCTION money_units(numeric) RETURNS bigint LANGUAGE sql IMMUTABLE STRICT "
    "PARALLEL SAFE AS 'SELECT round($1 * 10000)::bigint'",
    "CREATE OR REPLACE FUNCTION money_units(double precision) RETURNS bigint LANGUAGE sql IMMUTABLE STRICT "
    "PARALLEL SAFE AS 'SELECT round($1::numeric * 10000)::bigint'",
};
}  // namespace

PostgresBackend::PostgresBackend() = default;

PostgresBackend::~PostgresBackend()
{
    disconnect();
}

QString PostgresBackend::schemaFor(const QString& directory, const QString& prefix)
{
    // Only the directory's last component counts, lowered, with every other character turned into
    // '_'. Directory "/dados/Loja Sul" with prefix "empresa" gives "empresa_loja_sul", and an
    // accented letter also becomes '_'. The result is cut to 63 characters, the server's
    // identifier length.
    QString base = QFileInfo(directory).fileName().toLower();
    static const QRegularExpression other(QStringLiteral("[^a-z0-9_]"));
    base.replace(other, QStringLiteral("_"));
    return (prefix + QLatin1Char('_') + base).left(63);
}

QString PostgresBackend::serverName()
{
    const ServerAddress address = chosenServer();
    const QString service = address.service.isEmpty() ? qEnvironmentVariable("PGSERVICE") : address.service;
    // A service given alone, with no host or database chosen, is shown by its name.
    if (!service.isEmpty() && address.host.isEmpty() && address.database.isEmpty())
        return QStringLiteral("(serviço %1)").arg(service);
    const QString host =
        address.host.isEmpty() ? qEnvironmentVariable("PGHOST", QStringLiteral("localhost")) : address.host;
    const QString port =
        address.port > 0 ? QString::number(address.port) : qEnvironmentVariable("PGPORT", QStringLiteral("5432"));
    const QString user = address.user.isEmpty() ? qEnvironmentVariable("PGUSER") : address.user;
    // The database defaults to PGDATABASE and then to the user name. With neither, only host and
    // port are shown, e.g. "localhost:5432".
    const QString database = address.database.isEmpty() ? qEnvironmentVariable("PGDATABASE", user) : address.database;
    return database.isEmpty() ? QStringLiteral("%1:%2").arg(host, port)
                              : QStringLiteral("%1:%2/%3").arg(host, port, database);
}

QSqlDatabase PostgresBackend::addServerConnection(const QString& connectionName)
{
    const ServerAddress address = chosenServer();
    QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
    c.setHostName(address.host);
    // Port 0 means none was chosen, which leaves the driver's default.
    if (address.port > 0)
        c.setPort(address.port);
    c.setDatabaseName(address.database);
    c.setUserName(address.user);
    QString options = quietNotices;
    if (!address.service.isEmpty()) {
        // A value of libpq's connection string, quoted; the driver reads ';' as a separator.
        QString service = address.service;
        // Backslashes are doubled before the quote is escaped, so the quote's new backslash is not
        // doubled again. A ';' is dropped because the driver would split the options there: a'b;c
        // becomes a\'bc.
        service.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('\''), QStringLiteral("\\'"));
        options += QStringLiteral(";service='%1'").arg(service.remove(QLatin1Char(';')));
    }
    c.setConnectOptions(options);
    return c;
}

void PostgresBackend::checkReachable()
{
    // Opens a helper connection and at once closes it; the constructor throws when the server
    // cannot be reached.
    const HelperConnection server;
}

QString PostgresBackend::locationOf(const QString& directory, const QString& fileName) const
{
    // The file name up to its first dot, lowered, is the prefix: "Empresa.db" in "/dados/loja"
    // gives "empresa_loja".
    return schemaFor(directory, fileName.section(QLatin1Char('.'), 0, 0).toLower());
}

bool PostgresBackend::exists(const QString& location) const
{
    const HelperConnection server;
    QSqlQuery q = server.run(QStringLiteral("SELECT 1 FROM pg_namespace WHERE nspname = ?"), {location});
    return q.next();
}

QString PostgresBackend::buildingLocation(const QString& location, const QString& tag) const
{
    static const QRegularExpression other(QStringLiteral("[^a-z0-9_]"));
    const QString suffix = QStringLiteral("_novo_") + tag.toLower().replace(other, QStringLiteral("_"));
    // The location is cut so that location and suffix together stay within 63 characters; tag
    // "PC-1" gives the suffix "_novo_pc_1".
    return location.left(63 - suffix.size()) + suffix;
}

bool PostgresBackend::moveInto(const QString& building, const QString& location) const
{
    const HelperConnection server;
    try {
        // The rename fails when a schema with the target name already exists; any engine error is
        // answered as false instead of thrown.
        server.run(QStringLiteral("ALTER SCHEMA %1 RENAME TO %2").arg(sql::quoted(building), sql::quoted(location)));
    } catch (const EngineError&) {
        return false;  // another workstation's schema came first
    }
    return true;
}

void PostgresBackend::refuseDamaged(const QString& location) const
{
    const HelperConnection server;
    QSqlQuery q = server.run(QStringLiteral("SELECT count(*), count(*) FILTER (WHERE c.relname = '_catalogo') "
                                            "FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                                            "WHERE n.nspname = ? AND c.relkind = 'r'"),
                             {location});
    // A schema with no ordinary tables, or with a _catalogo table, passes. One with tables but no
    // _catalogo is refused before anything touches it.
    if (q.next() && q.value(0).toInt() > 0 && q.value(1).toInt() == 0)
        throw EngineError(QStringLiteral("O esquema %1 do servidor %2 tem tabelas mas não é um banco de dados do "
                                         "programa; ele não foi aberto nem alterado.")
                              .arg(location, serverName()),
                          EngineError::Scope::Database);
}

void PostgresBackend::connect(const QString& location, const QString& connectionName, const RetryPolicy&)
{
    // Set before opening, so exec and connection() can find the connection, and a failed open
    // still leaves a name for disconnect to remove.
    schema_ = location;
    connectionName_ = connectionName;
    QSqlDatabase c = addServerConnection(connectionName_);
    // Numeric columns come back as double values.
    c.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    if (!c.open())
        throw postgres::connectFailure(serverName(), c.lastError().databaseText());
    // The schema first, then the server's own catalog; nothing else.
    exec(QStringLiteral("SELECT set_config('search_path', ?, false)"),
         {sql::quoted(schema_) + QStringLiteral(", pg_catalog")});
    // Text travels as UTF-8, and DateStyle below makes dates come back as year-month-day text.
    exec(QStringLiteral("SET client_encoding = 'UTF8'"));
    exec(QStringLiteral("SET DateStyle = 'ISO, YMD'"));
    // A workstation's statements read a month, a batch, an account: parallel
    // workers cost them more to start than they save (a month's balance
    // rebuild ran twice as long with them), and take the server's cores
    // from the other workstations.
    exec(QStringLiteral("SET max_parallel_workers_per_gather = 0"));
}

QSqlQuery PostgresBackend::exec(const QString& sqlText, const QVariantList& binds) const
{
    QSqlQuery q(connection());
    // Without values the statement runs directly; with values it is prepared and bound in order.
    // Either failure throws engineError naming the schema.
    if (binds.isEmpty() ? !q.exec(sqlText) : false)
        throw postgres::engineError(q.lastError(), schema_);
    if (!binds.isEmpty()) {
        q.prepare(sqlText);
        for (const QVariant& v : binds)
            q.addBindValue(v);
        if (!q.exec())
            throw postgres::engineError(q.lastError(), schema_);
    }
    return q;
}

void PostgresBackend::configure()
{
    // One workstation at a time sets a schema up; the others find it done.
    exec(QStringLiteral("SELECT pg_advisory_lock(hashtext('contabil-configure'))"));
    // The advisory lock's key is the same for every schema in the database, so workstations
    // setting up different schemas also wait for one another. Every path out of the try releases
    // the lock.
    try {
        exec(QStringLiteral("CREATE SCHEMA IF NOT EXISTS %1").arg(sql::quoted(schema_)));
        QSqlQuery present = exec(QStringLiteral("SELECT count(*) FROM pg_proc p JOIN pg_namespace n ON "
                                                "n.oid = p.pronamespace WHERE n.nspname = ? AND p.proname = "
                                                "'money_units'"),
                                 {schema_});
        // Both money_units overloads are created when fewer than two exist, and CREATE OR REPLACE
        // makes a rerun harmless. They go into the first schema of the search path, which is this
        // schema.
        if (present.next() && present.value(0).toInt() < 2)
            for (const char* statement : functionStatements)
                exec(QString::fromLatin1(statement));
    } catch (...) {
        exec(QStringLiteral("SELECT pg_advisory_unlock(hashtext('contabil-configure'))"));
        throw;
    }
    exec(QStringLiteral("SELECT pg_advisory_unlock(hashtext('contabil-configure'))"));
    // The oid feeds lockKey; upper('ção') tests that the database's character rules upper-case
    // accented letters.
    QSqlQuery q = exec(QStringLiteral("SELECT n.oid, upper('ção') FROM pg_namespace n WHERE n.nspname = ?"), {schema_});
    if (!q.next())
        throw EngineError(QStringLiteral("O esquema %1 não existe no servidor %2.").arg(schema_, serverName()));
    schemaOid_ = q.value(0).toLongLong();
    if (q.value(1).toString() != QStringLiteral("ÇÃO"))
        throw EngineError(QStringLiteral("O banco de dados do servidor %1 não converte letras acentuadas para "
                                         "maiúsculas (crie-o com uma collation UTF-8, como C.UTF-8).")
                              .arg(serverName()),
                          EngineError::Scope::Database);
}

QSqlDatabase PostgresBackend::connection() const
{
    // false: the named connection is answered without being opened.
    return QSqlDatabase::database(connectionName_, false);
}

void PostgresBackend::disconnect()
{
    if (connectionName_.isEmpty())
        return;
    {
        // The handle lives in its own block so that it is gone before removeDatabase, which
        // expects no copies of the connection to remain.
        QSqlDatabase c = QSqlDatabase::database(connectionName_, false);
        if (c.isOpen())
            c.close();  // the server drops the connection's advisory locks
    }
    QSqlDatabase::removeDatabase(connectionName_);
    connectionName_.clear();
    // Table locks and kept statements belonged to the closed session, so the records of them go
    // too; a second disconnect does nothing.
    tableLockExclusive_.clear();
    kept_.clear();  // they went with the connection
}

void PostgresBackend::removeStorage(const QString& location, bool lockStorageOnly) const
{
    if (lockStorageOnly)
        return;  // locks live in the server's memory
    const HelperConnection server;
    // CASCADE drops the schema together with all its tables and functions.
    server.run(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(sql::quoted(location)));
}

std::unique_ptr<EngineStatement> PostgresBackend::prepare(const QString& sqlText)
{
    // The statements of the hot paths are few and run again and again; a
    // session that somehow makes many new ones stops keeping them.
    constexpr qsizetype keptAtMost = 500;
    // Statements are kept under their exact SQL text.
    auto it = kept_.find(sqlText);
    // A kept statement marked stale is dropped and prepared again.
    if (it != kept_.end() && (*it)->stale) {
        kept_.erase(it);
        it = kept_.end();
    }
    if (it == kept_.end()) {
        if (kept_.size() >= keptAtMost)
            return std::make_unique<PostgresStatement>(connection(), sqlText);
        it = kept_.insert(sqlText, PostgresStatement::prepareKept(connection(), sqlText));
    }
    return std::make_unique<PostgresStatement>(connection(), *it);
}

std::unique_ptr<EngineStatement> PostgresBackend::prepareQuery(const QString& sqlText)
{
    // Query statements are never kept; each one gets the origins_ table.
    return std::make_unique<PostgresStatement>(connection(), sqlText, &origins_);
}

int PostgresBackend::parameterCount(const QSqlQuery& prepared) const
{
    int count = 0;
    // The count comes from numbering the placeholders in the text the query was last prepared
    // with.
    postgres::numberedPlaceholders(prepared.lastQuery(), &count);
    return count;
}

std::unique_ptr<AccessGuardScope> PostgresBackend::guardAccess(const StatementAccess& access,
                                                               const TranslatedStatement& statement)
{
    // The refusal is decided as the guard is built; the statement is not looked at again.
    return std::make_unique<PostgresAccessGuard>(access, statement);
}

QList<TranslatedStatement> PostgresBackend::translate(const QString& localSql, const LocalSqlContext& context) const
{
    LocalSqlContext here = context;
    // The server's own settings replace the caller's for these three fields.
    here.rowIdentity = rowIdentity();
    here.blankTestAsText = true;
    here.quoteKnownNames = true;
    QList<TranslatedStatement> statements = translateLocalSql(localSql, here);
    for (TranslatedStatement& t : statements)
        if (t.kind == TranslatedStatement::Kind::AlterAdd)
            t.sql = addFieldStatement(t.alteredTable, t.addedField);
    return statements;
}

QString PostgresBackend::sortTerm(const FieldDef& field, const QString& column) const
{
    return postgres::sortTerm(field, column);
}

QVariant PostgresBackend::sortDefault(const FieldDef& field) const
{
    return postgres::sortDefault(field);
}

QVariant PostgresBackend::toStorage(const FieldDef& field, const QVariant& value) const
{
    return postgres::toStorage(field, value);
}

QVariant PostgresBackend::fromStorage(const FieldDef& field, const QVariant& stored) const
{
    return postgres::fromStorage(field, stored);
}

QVariant PostgresBackend::bindable(const QVariant& typed) const
{
    return postgres::bindable(typed);
}

QStringList PostgresBackend::createTableStatements(const TableDef& def) const
{
    return postgres::createTableStatements(def, rowIdentity());
}

QString PostgresBackend::addFieldStatement(const QString& table, const FieldDef& field) const
{
    return QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(sql::quoted(table), postgres::columnDefinition(field));
}

QString PostgresBackend::internalTableStatement(const QString& table, const QString& columns) const
{
    // The table and column text go in as given; the row identity column is a bigint that the
    // server numbers itself.
    return QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2 bigint GENERATED ALWAYS AS IDENTITY, %3)")
        .arg(table, rowIdentity(), columns);
}

QString PostgresBackend::replaceRowStatement(const QString& table, const QStringList& columns) const
{
    // Every column gets a '?' in order, so the bound values follow the columns.
    const QStringList marks(columns.size(), QStringLiteral("?"));
    QStringList updates;
    // The first column is the conflict key and is not updated. Columns (id, a, b) give "INSERT
    // INTO t (id, a, b) VALUES (?, ?, ?) ON CONFLICT (id) DO UPDATE SET a = EXCLUDED.a, b =
    // EXCLUDED.b", and a single column gives DO NOTHING. columns must not be empty, and ON
    // CONFLICT needs a unique index or constraint on that first column.
    for (qsizetype i = 1; i < columns.size(); ++i)
        updates << QStringLiteral("%1 = EXCLUDED.%1").arg(columns[i]);
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) ON CONFLICT (%4) DO %5")
        .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")), columns.first(),
             updates.isEmpty() ? QStringLiteral("NOTHING")
                               : QStringLiteral("UPDATE SET ") + updates.join(QStringLiteral(", ")));
}

int PostgresBackend::storedSchemaVersion()
{
    QSqlQuery q = exec(
        QStringLiteral("SELECT obj_description(oid, 'pg_namespace') FROM pg_namespace WHERE nspname = ?"), {schema_});
    // A missing schema, or a comment without the tag, reads as version 0; "contabil-versao 7"
    // reads as 7.
    if (!q.next())
        return 0;
    const QString comment = q.value(0).toString();
    return comment.startsWith(versionTag) ? comment.mid(versionTag.size()).toInt() : 0;
}

void PostgresBackend::storeSchemaVersion(int version)
{
    // COMMENT takes no parameter; the text is made of a number of ours.
    exec(QStringLiteral("COMMENT ON SCHEMA %1 IS '%2%3'").arg(sql::quoted(schema_), versionTag).arg(version));
}

// setval with false makes the next value exactly max + 1: a largest value of 41 makes the next row
// 42, and an empty table starts at 1, since the aggregate still gives one row. The table name goes
// to pg_get_serial_sequence quoted because that argument is parsed as an identifier, while the
// column name is taken literally.
void PostgresBackend::advanceAutoIncrement(const QString& table, const QString& field)
{
    // An identity column's sequence knows nothing of the values written into it.
    exec(QStringLiteral("SELECT setval(pg_get_serial_sequence(?, ?), coalesce(max(%1), 0) + 1, false) FROM %2")
             .arg(sql::quoted(field), sql::quoted(table)),
         {sql::quoted(table), field});
}

QString PostgresBackend::engineText(const QString& nativeText) const
{
    return postgres::engineText({}, nativeText);
}

EngineError PostgresBackend::engineError(const QSqlError& error, const QString& location, const RetryPolicy&) const
{
    return postgres::engineError(error, location);
}

// Advisory lock keys are shared by the whole database: the schema's oid
// (20 bits), the table's id in the catalog (12 bits) and the row identity
// (31 bits) keep the keys of different companies, tables and rows apart;
// the table-wide lock uses row 0.
qint64 PostgresBackend::lockKey(qint64 tableId, qint64 rowId) const
{
    // Only the low 20, 12 and 31 bits of the three numbers take part, and the top bit stays clear,
    // so keys are never negative. Oid 16385, table 3 and row 10 give 16385·2^43 + 3·2^31 + 10.
    return ((schemaOid_ & 0xFFFFF) << 43) | ((tableId & 0xFFF) << 31) | (rowId & 0x7FFFFFFF);
}

bool PostgresBackend::transactionFailed() const
{
    // INERROR means a statement of the open transaction failed, and the server refuses further
    // statements until it is rolled back.
    return PQtransactionStatus(PostgresStatement::handleOf(connection())) == PQTRANS_INERROR;
}

bool PostgresBackend::advisory(const char* function, qint64 key)
{
    // One round trip: record locks are taken and given back at every edit.
    const auto statement = prepare(QStringLiteral("SELECT %1(?)").arg(QLatin1String(function)));
    // The text goes through prepare, so each lock function's statement is prepared once and kept.
    statement->bindInteger(1, key);
    // No row counts as not granted.
    if (!statement->step())
        return false;
    std::vector<StoredCell> cells;
    QByteArray bytes;
    statement->readRow(1, cells, bytes);
    // The server's boolean is read as an integer; non-zero means the lock was granted or released.
    return cells.front().integer != 0;
}

bool PostgresBackend::lockRow(qint64 tableId, qint64 rowId)
{
    // Session advisory locks stack: a row this connection already holds is granted again and then
    // needs as many unlocks.
    return advisory("pg_try_advisory_lock", lockKey(tableId, rowId));
}

void PostgresBackend::unlockRow(qint64 tableId, qint64 rowId)
{
    advisory("pg_advisory_unlock", lockKey(tableId, rowId));
}

QList<qint64> PostgresBackend::advisoryEach(const char* function, qint64 tableId, const QList<qint64>& rowIds)
{
    // One round trip for a whole set (a month's balance rows...).
    QStringList keys;
    QHash<qint64, qint64> rowOfKey;
    for (const qint64 rowId : rowIds) {
        // A row listed twice gives the same key and a single entry in rowOfKey.
        const qint64 key = lockKey(tableId, rowId);
        keys << QString::number(key);
        rowOfKey.insert(key, rowId);
    }
    const auto statement = prepare(
        QStringLiteral("SELECT k FROM unnest(CAST(? AS bigint[])) AS k WHERE NOT %1(k)").arg(QLatin1String(function)));
    // All keys go as one bigint array literal, "{k1,k2,...}", and the server returns only the keys
    // for which the function answered false.
    statement->bindText(1, (QLatin1Char('{') + keys.join(QLatin1Char(',')) + QLatin1Char('}')).toLatin1());
    QList<qint64> refused;
    std::vector<StoredCell> cells;
    QByteArray bytes;
    while (statement->step()) {
        cells.clear();
        statement->readRow(1, cells, bytes);
        // Each returned key maps back to its row id.
        refused << rowOfKey.value(cells.front().integer);
    }
    return refused;
}

bool PostgresBackend::lockRows(qint64 tableId, const QList<qint64>& rowIds)
{
    // An empty set is granted without a round trip.
    if (rowIds.isEmpty())
        return true;
    const QList<qint64> refused = advisoryEach("pg_try_advisory_lock", tableId, rowIds);
    if (refused.isEmpty())
        return true;
    // All or nothing: for rows 5, 6 and 7 with 6 held elsewhere, refused is [6]. Rows 5 and 7 are
    // released again and the call answers false.
    QList<qint64> taken;
    for (const qint64 rowId : rowIds)
        if (!refused.contains(rowId))
            taken << rowId;
    unlockRows(tableId, taken);
    return false;
}

void PostgresBackend::unlockRows(qint64 tableId, const QList<qint64>& rowIds)
{
    if (!rowIds.isEmpty())
        advisoryEach("pg_advisory_unlock", tableId, rowIds);
}

bool PostgresBackend::lockTableShared(qint64 tableId)
{
    // The table-wide lock uses the row-0 key. A shared lock admits other shared locks on it but
    // not an exclusive one.
    if (!advisory("pg_try_advisory_lock_shared", lockKey(tableId, 0)))
        return false;
    // The kind is recorded so that unlockTable calls the matching unlock function; a later lock on
    // the same table overwrites it.
    tableLockExclusive_.insert(tableId, false);
    return true;
}

bool PostgresBackend::lockTableExclusive(qint64 tableId)
{
    if (!advisory("pg_try_advisory_lock", lockKey(tableId, 0)))
        return false;
    tableLockExclusive_.insert(tableId, true);
    return true;
}

void PostgresBackend::unlockTable(qint64 tableId)
{
    const auto it = tableLockExclusive_.constFind(tableId);
    // A table with no recorded lock is left alone.
    if (it == tableLockExclusive_.constEnd())
        return;
    advisory(*it ? "pg_advisory_unlock" : "pg_advisory_unlock_shared", lockKey(tableId, 0));
    tableLockExclusive_.erase(it);
}

}  // namespace db
