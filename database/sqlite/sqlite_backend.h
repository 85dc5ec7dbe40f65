#pragma once

#include "database/engine_backend.h"

#include <memory>

namespace db {

class RecordLocks;
class SqliteBusyWait;

// The table engine on one SQLite file (QSQLITE): WAL journal with
// synchronous writes, the program's SQL functions registered on the
// connection, rows named by rowid, record locks as byte-range locks on a
// side file ("<file>.locks", see record_locks.h), the local SQL dialect
// translated by translateLocalSql.
class SqliteBackend : public EngineBackend {
public:
    SqliteBackend();
    ~SqliteBackend() override;
    SqliteBackend(const SqliteBackend&) = delete;
    SqliteBackend& operator=(const SqliteBackend&) = delete;

    QString engineName() const override { return QStringLiteral("sqlite"); }

    QString locationOf(const QString& directory, const QString& fileName) const override;
    bool exists(const QString& location) const override;
    QString buildingLocation(const QString& location, const QString& tag) const override;
    bool moveInto(const QString& building, const QString& location) const override;
    void refuseDamaged(const QString& location) const override;
    void connect(const QString& location, const QString& connectionName, const RetryPolicy& policy) override;
    void configure() override;
    QSqlDatabase connection() const override;
    void disconnect() override;
    void removeStorage(const QString& location, bool lockStorageOnly) const override;
    void enlargeCache() override;

    std::unique_ptr<EngineStatement> prepare(const QString& sql) override;
    std::unique_ptr<EngineStatement> prepareQuery(const QString& sql) override;
    int parameterCount(const QSqlQuery& prepared) const override;
    std::unique_ptr<AccessGuardScope> guardAccess(const StatementAccess& access,
                                                  const TranslatedStatement& statement) override;
    QList<TranslatedStatement> translate(const QString& localSql, const LocalSqlContext& context) const override;
    QString beginTransactionStatement() const override { return QStringLiteral("BEGIN IMMEDIATE"); }
    // Write-ahead log: a commit of NORMAL synchronism is kept whole or not at
    // all; a later FULL commit makes it durable too.
    QStringList relaxedUnitBegins() const override { return {QStringLiteral("PRAGMA synchronous=NORMAL")}; }
    QStringList relaxedUnitEnds() const override { return {QStringLiteral("PRAGMA synchronous=FULL")}; }

    QString rowIdentity() const override { return QStringLiteral("rowid"); }
    QString sortTerm(const FieldDef& field, const QString& column) const override;
    QVariant sortDefault(const FieldDef& field) const override;

    QVariant toStorage(const FieldDef& field, const QVariant& value) const override;
    QVariant fromStorage(const FieldDef& field, const QVariant& stored) const override;
    QVariant bindable(const QVariant& typed) const override;
    QStringList createTableStatements(const TableDef& def) const override;
    QString addFieldStatement(const QString& table, const FieldDef& field) const override;
    QString internalTableStatement(const QString& table, const QString& columns) const override;
    QString replaceRowStatement(const QString& table, const QStringList& columns) const override;
    int storedSchemaVersion() override;
    void storeSchemaVersion(int version) override;
    // AUTOINCREMENT keeps its counter past every value written.
    void advanceAutoIncrement(const QString&, const QString&) override {}

    QString engineText(const QString& nativeText) const override;
    EngineError engineError(const QSqlError& error, const QString& location, const RetryPolicy& policy) const override;

    bool lockRow(qint64 tableId, qint64 rowId) override;
    void unlockRow(qint64 tableId, qint64 rowId) override;
    bool lockTableShared(qint64 tableId) override;
    bool lockTableExclusive(qint64 tableId) override;
    void unlockTable(qint64 tableId) override;

private:
    QSqlQuery exec(const QString& sql);
    RecordLocks& locks();

    QString file_;
    QString connectionName_;
    const RetryPolicy* policy_ = nullptr;
    std::unique_ptr<SqliteBusyWait> busyWait_;
    std::unique_ptr<RecordLocks> locks_;
};

}  // namespace db
