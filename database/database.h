#pragma once

#include "database/engine_backend.h"
#include "database/engine_error.h"
#include "database/retry_policy.h"
#include "database/schema_version.h"
#include "database/table_def.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <QString>

#include <memory>

namespace db {

// How a unit of work is kept when the machine fails right after its commit.
// Every unit is kept whole or not at all; Durable ones (the default) are on
// disk when commit returns. WorkTable fits rows rebuilt at every run (a
// report's work table): their commit does not wait for the disk.
enum class Durability { Durable, WorkTable };

// One database: a company directory's tables, or the installation's company
// table. It keeps the catalog of the tables it holds (fields with their
// types and widths, primary key, named indexes), because an engine's schema
// cannot express index names such as "Ano_Mes / Cod_Reduz" or Alpha widths.
// Each Database is one engine session (an EngineBackend, chosen when it
// opens) with its own connection and its own lock holder: two Database
// objects on the same file behave like two workstations.
class Database {
public:
    // The database file inside a company directory.
    static constexpr const char* companyFileName = "dados.sqlite";
    // The installation's company table file in the home folder.
    static constexpr const char* installationFileName = "Empresa.db";

    // Opens the database of a company directory; a directory without one
    // gets a new one with every company table. Throws EngineError.
    static std::unique_ptr<Database> openCompany(const QString& directory);
    // Opens the installation database of a home folder (creating it with the
    // table Empresa when it is missing and create is true). Throws EngineError.
    static std::unique_ptr<Database> openInstallation(const QString& homeDirectory, bool create = true);
    // Both check the file's schema version (see schema_version.h): a newer
    // file is refused untouched, an older one upgraded in one unit of work;
    // then the tables of the layouts the file lacks are created. A new file
    // is built under a temporary name beside its final one and renamed into
    // place when complete.

    // Opens any database file, creating the given tables it lacks. No schema
    // version is read or written. The chosen engine (engine_choice.h) keeps
    // each of these in its own place: the file, or a schema on the server.
    static std::unique_ptr<Database> openFile(const QString& filePath, const QList<TableDef>& ensureTables);

    // Throws EngineError, naming the file, when it exists but is empty or is
    // not a database: nothing is then created over it. Every open checks so.
    static void refuseDamagedFile(const QString& filePath);

    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Where the engine keeps it: the file, or the schema on the server.
    QString filePath() const { return filePath_; }
    QString directory() const;
    QString connectionName() const { return connectionName_; }
    // The engine this database runs on; only the engine layer speaks to it.
    EngineBackend& engine() const { return *engine_; }
    // A query in the engine's own SQL on this database's connection, for
    // benchmarks that compare against a plain statement and tests that look
    // at the engine directly.
    QSqlQuery plainQuery() const;

    // Table names are case-insensitive and may carry ".DB", quotes or a path.
    static QString bareTableName(const QString& name);
    bool tableExists(const QString& name);
    const TableDef& tableDef(const QString& name);  // throws EngineError when unknown
    // The same, kept alive for a cursor even when the catalog is reloaded.
    std::shared_ptr<const TableDef> sharedTableDef(const QString& name);
    qint64 tableId(const QString& name);
    QStringList tableNames();
    // True when some table of the catalog has a field of that name (any case).
    bool isFieldName(const QString& name) const { return fieldNames_.contains(name.toLower()); }
    // The catalog's spelling of a table or field name given in any case;
    // empty when no table or field has that name.
    QString nameSpelling(const QString& name);
    void createTable(const TableDef& def);  // throws when it exists
    void ensureTable(const TableDef& def);  // creates it when missing
    void dropTable(const QString& name);
    // Records a field added to a table by ALTER TABLE ... ADD.
    void recordAddedField(const QString& table, const FieldDef& field);
    // Adds a field to a table and records it.
    void addField(const QString& table, const FieldDef& field);

    // Runs the engine's own SQL (no dialect); throws EngineError with the engine's text.
    void execRaw(const QString& sql);

    // Locks held by this session (the engine's, see EngineBackend). Row locks are refused when
    // another session holds them, or when another cursor of this session does.
    bool tryLockRow(qint64 tableId, qint64 rowId);
    void unlockRow(qint64 tableId, qint64 rowId);
    // Many rows at once: all, or none when one is held elsewhere.
    bool tryLockRows(qint64 tableId, const QList<qint64>& rowIds);
    void unlockRows(qint64 tableId, const QList<qint64>& rowIds);
    bool acquireTableOpen(qint64 tableId, bool exclusive);
    void releaseTableOpen(qint64 tableId, bool exclusive);

    // Transactions: Transaction (below) is the way to use them.
    void begin(Durability durability = Durability::Durable);
    void commit();
    void rollback();
    bool inTransaction() const { return transactionDepth_ > 0; }
    // Savepoint (below) is the way to use these. beginSavepoint returns 0
    // outside a transaction, where a failed statement spoils nothing.
    int beginSavepoint();
    void releaseSavepoint(int savepoint);
    void rollbackToSavepoint(int savepoint);

    // The engine's failure for an error of this database's connection: the
    // engine's text, or, when the database as a whole failed (its file cannot
    // be written, or another process kept it busy past the retry policy's
    // bound), a text naming the file.
    EngineError engineError(const QSqlError& error) const;

    // How long a write waits for another workstation: the engine waits so
    // while another process writes, and the common data services so for a
    // record lock when nobody can be asked. Defaults until set.
    const RetryPolicy& retryPolicy() const { return retryPolicy_; }
    void setRetryPolicy(const RetryPolicy& policy) { retryPolicy_ = policy; }

private:
    Database() = default;
    static std::unique_ptr<Database> openVersioned(const QString& directory, const QString& fileName, SchemaKind kind);
    static void buildNew(const QString& filePath, SchemaKind kind);
    void createMissingTables(const QList<TableDef>& tables);
    void openConnection(const QString& filePath);  // connectTo + configure
    void connectTo(const QString& filePath);       // opens and reads; writes nothing
    void configure();                              // the engine's session settings
    void loadCatalog();
    void storeCatalogEntry(const TableDef& def);
    const TableDef* findDef(const QString& bare) const;
    void endRelaxedUnit();

    QString filePath_;   // the engine's location (a file, or a schema on the server)
    QString directory_;  // the company directory or home folder it belongs to
    QString connectionName_;
    RetryPolicy retryPolicy_;
    std::unique_ptr<EngineBackend> engine_;
    QHash<QString, std::shared_ptr<const TableDef>> catalog_;  // lower-case bare name -> layout
    QHash<QString, qint64> tableIds_;
    QHash<QString, QString> fieldNames_;  // lower case -> the layout's spelling
    QSet<QString> unknownNames_;          // lower case names of no table or field
    size_t catalogContents_ = 0;          // a hash of the catalog as last read
    QSet<QPair<qint64, qint64>> rowsLocked_;
    QHash<qint64, int> sharedOpens_;
    QHash<qint64, int> exclusiveOpens_;
    int transactionDepth_ = 0;
    bool aborted_ = false;
    bool relaxed_ = false;            // the open transaction is a relaxed unit
    int savepoints_ = 0;              // open savepoints of the transaction
    QList<bool> abortedAtSavepoint_;  // aborted_ when each of them began
};

// A unit of work: begun in the constructor, rolled back in the destructor
// unless commit() was called. Nested guards join the outer one (and its
// durability).
class Transaction {
public:
    explicit Transaction(Database& db, Durability durability = Durability::Durable);
    ~Transaction();
    void commit();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    Database& db_;
    bool done_ = false;
};

// A step of a unit of work that may fail without spoiling the rest of it
// (a row another workstation may have written first, a table another may
// have created): rolled back in the destructor unless released, it undoes
// only what ran since it began, and the unit can still commit. On an engine
// where a failed statement aborts the whole transaction this is the only way
// to go on after one. Outside a transaction it does nothing.
class Savepoint {
public:
    explicit Savepoint(Database& db);
    ~Savepoint();
    void release();
    void rollback();
    Savepoint(const Savepoint&) = delete;
    Savepoint& operator=(const Savepoint&) = delete;

private:
    Database& db_;
    int id_ = 0;
    bool done_ = false;
};

}  // namespace db
