#pragma once

#include "database/engine_backend.h"
#include "database/postgres/postgres_statement.h"

#include <QHash>
#include <QPair>

#include <memory>

namespace db {

struct ServerStatement;

// The table engine on a PostgreSQL server (QPSQL, with libpq beneath it).
//
// Location: the name of a schema inside the database of the chosen server
// address (engine_choice.h); what the address leaves out comes from libpq's
// own environment or service file (PGHOST, PGPORT, PGDATABASE, PGUSER,
// PGSERVICE, PGPASSFILE). The program never passes a password: libpq's
// password file, service file or environment gives it. A company's schema
// is named after its directory, the installation's after its home folder
// (see schemaFor); schemaFor's names are lower case letters, digits and
// '_', at most 63 characters.
//
// Each table has a hidden row identity column (rowIdentity()), the key of
// keyset paging, updates, deletes and record locks; its primary key and
// named indexes are expression indexes on the same terms the cursor orders
// and searches by (sortTerm). Record and table locks are the server's
// advisory locks of the connection: they vanish when the workstation
// disconnects or dies. The program's SQL functions live in each schema.
class PostgresBackend : public EngineBackend {
public:
    PostgresBackend();
    ~PostgresBackend() override;
    PostgresBackend(const PostgresBackend&) = delete;
    PostgresBackend& operator=(const PostgresBackend&) = delete;

    // The schema of a company directory or home folder ("inst" for an installation).
    static QString schemaFor(const QString& directory, const QString& prefix);
    // Host, port and database of the chosen address, completed from libpq's
    // environment, for messages.
    static QString serverName();
    // A new connection of the driver to the chosen server, not yet open.
    static QSqlDatabase addServerConnection(const QString& connectionName);
    // Connects once; throws EngineError (Scope::Database, naming the
    // server) when the server cannot be reached.
    static void checkReachable();

    QString engineName() const override { return QStringLiteral("postgres"); }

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
    void enlargeCache() override {}

    std::unique_ptr<EngineStatement> prepare(const QString& sql) override;
    std::unique_ptr<EngineStatement> prepareQuery(const QString& sql) override;
    int parameterCount(const QSqlQuery& prepared) const override;
    std::unique_ptr<AccessGuardScope> guardAccess(const StatementAccess& access,
                                                  const TranslatedStatement& statement) override;
    QList<TranslatedStatement> translate(const QString& localSql, const LocalSqlContext& context) const override;
    QString beginTransactionStatement() const override { return QStringLiteral("BEGIN"); }
    bool transactionFailed() const override;
    QStringList relaxedUnitBegins() const override { return {QStringLiteral("SET synchronous_commit TO OFF")}; }
    QStringList relaxedUnitEnds() const override { return {QStringLiteral("RESET synchronous_commit")}; }

    QString rowIdentity() const override { return QStringLiteral("_linha"); }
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
    void advanceAutoIncrement(const QString& table, const QString& field) override;

    QString engineText(const QString& nativeText) const override;
    EngineError engineError(const QSqlError& error, const QString& location, const RetryPolicy& policy) const override;

    bool lockRow(qint64 tableId, qint64 rowId) override;
    void unlockRow(qint64 tableId, qint64 rowId) override;
    bool lockRows(qint64 tableId, const QList<qint64>& rowIds) override;
    void unlockRows(qint64 tableId, const QList<qint64>& rowIds) override;
    bool lockTableShared(qint64 tableId) override;
    bool lockTableExclusive(qint64 tableId) override;
    void unlockTable(qint64 tableId) override;

private:
    QSqlQuery exec(const QString& sql, const QVariantList& binds = {}) const;
    bool advisory(const char* function, qint64 key);
    // The keys of the rows for which `function` answered false.
    QList<qint64> advisoryEach(const char* function, qint64 tableId, const QList<qint64>& rowIds);
    qint64 lockKey(qint64 tableId, qint64 rowId) const;

    QString schema_;
    QString connectionName_;
    // Statements kept prepared on this connection, by their text.
    QHash<QString, std::shared_ptr<ServerStatement>> kept_;
    qint64 schemaOid_ = 0;
    QHash<qint64, bool> tableLockExclusive_;
    ColumnOrigins origins_;
};

}  // namespace db
