#include "database/sqlite/sqlite_backend.h"

#include "database/sql_names.h"
#include "database/sqlite/record_locks.h"
#include "database/sqlite/sqlite_access_guard.h"
#include "database/sqlite/sqlite_busy_wait.h"
#include "database/sqlite/sqlite_errors.h"
#include "database/sqlite/sqlite_functions.h"
#include "database/sqlite/sqlite_statement.h"
#include "database/sqlite/sqlite_storage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlResult>

#include <sqlite3.h>

namespace db {

namespace {
QString damagedFileText(const QString& file, const QString& fault)
{
    return QStringLiteral("O arquivo %1 %2; ele não foi aberto nem alterado. Restaure-o de uma cópia de segurança.")
        .arg(file, fault);
}

QString lockFileOf(const QString& file)
{
    // For example, a.db keeps its locks in a.db.locks.
    return file + QStringLiteral(".locks");
}

sqlite3_stmt* statementHandle(const QSqlQuery& q)
{
    // The Qt driver exposes the statement as a QVariant of type "sqlite3_stmt*"; any other handle,
    // or none, gives nullptr.
    const QVariant handle = q.result()->handle();
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3_stmt*") == 0)
        return *static_cast<sqlite3_stmt* const*>(handle.constData());
    return nullptr;
}
}  // namespace

SqliteBackend::SqliteBackend() = default;

SqliteBackend::~SqliteBackend()
{
    disconnect();
}

QString SqliteBackend::locationOf(const QString& directory, const QString& fileName) const
{
    return QFileInfo(QDir(directory).filePath(fileName)).absoluteFilePath();
}

bool SqliteBackend::exists(const QString& location) const
{
    return QFileInfo::exists(location);
}

QString SqliteBackend::buildingLocation(const QString& location, const QString& tag) const
{
    // A new file is built beside its final place, e.g. a.db.novo-x, and moveInto later renames it
    // into place.
    return QStringLiteral("%1.novo-%2").arg(location, tag);
}

bool SqliteBackend::moveInto(const QString& building, const QString& location) const
{
    return QFile::rename(building, location);
}

void SqliteBackend::refuseDamaged(const QString& filePath) const
{
    const QFileInfo info(filePath);
    // A missing file is not damaged, so it passes.
    if (!info.exists())
        return;
    const QString shown = info.absoluteFilePath();
    if (info.size() == 0)
        throw EngineError(damagedFileText(shown, QStringLiteral("está vazio (0 bytes)")), EngineError::Scope::Database);
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        throw EngineError(QStringLiteral("Não foi possível ler %1: %2").arg(shown, file.errorString()),
                          EngineError::Scope::Database);
    // The 16-byte header includes the closing NUL; a shorter file reads fewer bytes and fails the
    // comparison.
    static const QByteArray sqliteHeader("SQLite format 3", 16);  // with its closing NUL
    if (file.read(sqliteHeader.size()) != sqliteHeader)
        throw EngineError(damagedFileText(shown, QStringLiteral("não é um banco de dados")),
                          EngineError::Scope::Database);
}

void SqliteBackend::connect(const QString& filePath, const QString& connectionName, const RetryPolicy& policy)
{
    file_ = filePath;
    connectionName_ = connectionName;
    // Only a pointer is kept, so the caller's policy must outlive the connection's use of it.
    policy_ = &policy;
    QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName_);
    c.setDatabaseName(file_);
    if (!c.open())
        throw EngineError(QStringLiteral("Não foi possível abrir %1: %2").arg(file_, c.lastError().text()));
    // The busy wait is installed before the first statement runs on the connection.
    busyWait_ = std::make_unique<SqliteBusyWait>(c, policy);
    QSqlQuery q(c);
    // A file that is not a database fails on its first read.
    if (!q.exec(QStringLiteral("PRAGMA schema_version")))
        throw EngineError(QStringLiteral("Não foi possível abrir %1: %2").arg(file_, q.lastError().databaseText()));
}

QSqlQuery SqliteBackend::exec(const QString& sql)
{
    QSqlQuery q(connection());
    // The driver's own text is preferred, and Qt's text is used only when that is empty.
    if (!q.exec(sql))
        throw EngineError(
            engineText(q.lastError().databaseText().isEmpty() ? q.lastError().text() : q.lastError().databaseText()));
    return q;
}

void SqliteBackend::configure()
{
    exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    exec(QStringLiteral("PRAGMA synchronous=FULL"));
    exec(QStringLiteral("PRAGMA case_sensitive_like=ON"));
    // A month of a large company's lines, read through an index, touches
    // their table pages in no useful order; a page cache that holds them
    // reads each page once instead of once per line.
    exec(QStringLiteral("PRAGMA cache_size=-16384"));
    registerSqlFunctions(connection());
    locks_ = std::make_unique<RecordLocks>(lockFileOf(file_));
}

QSqlDatabase SqliteBackend::connection() const
{
    return QSqlDatabase::database(connectionName_, false);
}

void SqliteBackend::disconnect()
{
    // An empty name means the backend was never connected or is already disconnected, so a second
    // call does nothing.
    if (connectionName_.isEmpty())
        return;
    locks_.reset();
    {
        QSqlDatabase c = QSqlDatabase::database(connectionName_, false);
        if (c.isOpen())
            c.close();
    }
    QSqlDatabase::removeDatabase(connectionName_);
    busyWait_.reset();
    connectionName_.clear();
}

void SqliteBackend::removeStorage(const QString& filePath, bool lockStorageOnly) const
{
    // With lockStorageOnly set, only the lock file is removed.
    QFile::remove(lockFileOf(filePath));
    if (lockStorageOnly)
        return;
    // Removes the database file and its -wal and -shm side files.
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(filePath + suffix);
}

void SqliteBackend::enlargeCache()
{
    // A negative size is in KiB: 262144 KiB is 256 MiB, against the 16 MiB that configure sets.
    exec(QStringLiteral("PRAGMA cache_size=-262144"));
}

std::unique_ptr<EngineStatement> SqliteBackend::prepare(const QString& sql)
{
    return std::make_unique<SqliteStatement>(connection(), sql);
}

std::unique_ptr<EngineStatement> SqliteBackend::prepareQuery(const QString& sql)
{
    return prepare(sql);
}

int SqliteBackend::parameterCount(const QSqlQuery& prepared) const
{
    sqlite3_stmt* stmt = statementHandle(prepared);
    // Gives -1 when the query has no SQLite statement handle.
    return stmt ? sqlite3_bind_parameter_count(stmt) : -1;
}

std::unique_ptr<AccessGuardScope> SqliteBackend::guardAccess(const StatementAccess& access, const TranslatedStatement&)
{
    return std::make_unique<SqliteAccessGuard>(connection(), access);
}

QList<TranslatedStatement> SqliteBackend::translate(const QString& localSql, const LocalSqlContext& context) const
{
    return translateLocalSql(localSql, context);
}

QString SqliteBackend::sortTerm(const FieldDef& field, const QString& column) const
{
    return sql::sortExpression(field, column);
}

QVariant SqliteBackend::sortDefault(const FieldDef& field) const
{
    return sql::sortDefault(field);
}

QVariant SqliteBackend::toStorage(const FieldDef& field, const QVariant& value) const
{
    return sqlite::toStorage(field, value);
}

QVariant SqliteBackend::fromStorage(const FieldDef& field, const QVariant& stored) const
{
    return sqlite::fromStorage(field, stored);
}

QVariant SqliteBackend::bindable(const QVariant& typed) const
{
    return sqlite::bindable(typed);
}

QStringList SqliteBackend::createTableStatements(const TableDef& def) const
{
    return sql::createTableStatements(def);
}

QString SqliteBackend::addFieldStatement(const QString& table, const FieldDef& field) const
{
    return QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(sql::quoted(table), sql::columnDefinition(field));
}

QString SqliteBackend::internalTableStatement(const QString& table, const QString& columns) const
{
    // The table name goes in unquoted, and IF NOT EXISTS makes a repeated call harmless.
    return QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2) STRICT").arg(table, columns);
}

QString SqliteBackend::replaceRowStatement(const QString& table, const QStringList& columns) const
{
    // One mark per column: three columns give "?, ?, ?".
    const QStringList marks(columns.size(), QStringLiteral("?"));
    return QStringLiteral("INSERT OR REPLACE INTO %1 (%2) VALUES (%3)")
        .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
}

int SqliteBackend::storedSchemaVersion()
{
    QSqlQuery q(connection());
    if (!q.exec(QStringLiteral("PRAGMA user_version")))
        throw engineError(q.lastError(), file_, *policy_);
    // A query that gives no row reads as version 0.
    return q.next() ? q.value(0).toInt() : 0;
}

void SqliteBackend::storeSchemaVersion(int version)
{
    QSqlQuery q(connection());
    // The header takes no parameter; the version is a number of ours.
    if (!q.exec(QStringLiteral("PRAGMA user_version = %1").arg(version)))
        throw engineError(q.lastError(), file_, *policy_);
}

QString SqliteBackend::engineText(const QString& nativeText) const
{
    return sqlite::engineText(nativeText);
}

EngineError SqliteBackend::engineError(const QSqlError& error, const QString& location, const RetryPolicy& policy) const
{
    return sqlite::engineError(error, location, policy);
}

RecordLocks& SqliteBackend::locks()
{
    // Reached before configure or after disconnect, when no lock file is open.
    if (!locks_)
        throw EngineError(QStringLiteral("The table engine is not configured."));
    return *locks_;
}

bool SqliteBackend::lockRow(qint64 tableId, qint64 rowId)
{
    return locks().lockRow(tableId, rowId);
}

void SqliteBackend::unlockRow(qint64 tableId, qint64 rowId)
{
    locks().unlockRow(tableId, rowId);
}

bool SqliteBackend::lockTableShared(qint64 tableId)
{
    return locks().lockTableShared(tableId);
}

bool SqliteBackend::lockTableExclusive(qint64 tableId)
{
    return locks().lockTableExclusive(tableId);
}

void SqliteBackend::unlockTable(qint64 tableId)
{
    locks().unlockTable(tableId);
}

}  // namespace db
