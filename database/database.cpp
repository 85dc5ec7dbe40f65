/*
 * Opens databases through the chosen engine backend and keeps, beside the engine's own tables, a
 * catalog table of JSON layouts that is read into memory and read again whenever a name is not
 * found, since another workstation may have changed it. Versioned files are built complete under a
 * temporary name, renamed into place, checked for a newer schema before anything is written, then
 * upgraded and completed with missing tables. Row and table locks are counted per session before
 * the engine is asked. Transactions nest by a depth counter, and savepoints remember the aborted
 * flag at each level; the Transaction and Savepoint guards drive these calls.
 */
#include "database/database.h"

#include "database/catalog_json.h"
#include "database/engine_choice.h"
#include "database/engine_error.h"
#include "database/schema/upgrade_steps.h"
#include "database/schema_version.h"
#include "database/sql_names.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

namespace db {

namespace {
// Gives every connection in the process its own name, even when two Database objects open at once.
QAtomicInt connectionCounter;
// Keeps two builds by the same process from sharing a temporary name.
QAtomicInt buildCounter;

const char* catalogTable = "_catalogo";

// The engine's own text is preferred; the driver's text is used only when the engine gave none.
void execOrThrow(const EngineBackend& engine, QSqlQuery& q, const QString& sql)
{
    if (!q.exec(sql))
        throw EngineError(engine.engineText(q.lastError().databaseText().isEmpty() ? q.lastError().text()
                                                                                   : q.lastError().databaseText()));
}
}  // namespace

EngineError Database::engineError(const QSqlError& error) const
{
    // The file path and retry policy let the backend name the file when the database as a whole
    // failed.
    return engine_->engineError(error, filePath_, retryPolicy_);
}

// The damage check comes before any connection can create storage, and the catalog is loaded
// before createMissingTables, because findDef only reads the in-memory catalog.
std::unique_ptr<Database> Database::openFile(const QString& filePath, const QList<TableDef>& ensureTables)
{
    const QFileInfo file(filePath);
    const QString location = makeEngineBackend(chosenEngine())->locationOf(file.absolutePath(), file.fileName());
    refuseDamagedFile(location);
    std::unique_ptr<Database> d(new Database);
    d->directory_ = file.absolutePath();
    d->openConnection(location);
    d->loadCatalog();
    d->createMissingTables(ensureTables);
    return d;
}

// A first check runs without a transaction, so a file that has every table writes nothing; only
// when some table is missing is the catalog reread inside the unit and each table checked again
// before it is created.
void Database::createMissingTables(const QList<TableDef>& tables)
{
    QList<const TableDef*> missing;
    for (const TableDef& def : tables)
        if (!findDef(def.name.toLower()))
            missing << &def;
    if (missing.isEmpty())
        return;
    Transaction tx(*this);
    loadCatalog();  // another workstation may have created them meanwhile
    for (const TableDef* def : missing)
        if (!findDef(def->name.toLower()))
            createTable(*def);
    tx.commit();
}

// A missing directory is refused before any location is worked out, so nothing is built in a place
// that does not exist.
std::unique_ptr<Database> Database::openCompany(const QString& directory)
{
    const QFileInfo dir(directory);
    if (!dir.exists() || !dir.isDir())
        throw EngineError(QStringLiteral("Diretório da empresa não encontrado: %1").arg(directory));
    return openVersioned(QFileInfo(directory).absoluteFilePath(), QString::fromLatin1(companyFileName),
                         SchemaKind::Company);
}

std::unique_ptr<Database> Database::openInstallation(const QString& homeDirectory, bool create)
{
    const QString home = QFileInfo(homeDirectory).absoluteFilePath();
    const QString fileName = QString::fromLatin1(installationFileName);
    // Without this check openVersioned would build a new file when none exists.
    if (!create) {
        const std::unique_ptr<EngineBackend> engine = makeEngineBackend(chosenEngine());
        const QString location = engine->locationOf(home, fileName);
        if (!engine->exists(location))
            throw EngineError(QStringLiteral("Arquivo não encontrado: %1").arg(location));
    }
    return openVersioned(home, fileName, SchemaKind::Installation);
}

void Database::refuseDamagedFile(const QString& filePath)
{
    makeEngineBackend(chosenEngine())->refuseDamaged(filePath);
}

std::unique_ptr<Database> Database::openVersioned(const QString& directory, const QString& fileName, SchemaKind kind)
{
    const QString filePath = makeEngineBackend(chosenEngine())->locationOf(directory, fileName);
    refuseDamagedFile(filePath);
    if (!makeEngineBackend(chosenEngine())->exists(filePath))
        buildNew(filePath, kind);
    std::unique_ptr<Database> d(new Database);
    d->directory_ = directory;
    // Only connected, not configured, so that refuseNewer sees the file before the session
    // settings write anything.
    d->connectTo(filePath);
    // Before anything is written, even the journal mode.
    schema_version::refuseNewer(*d, kind);
    d->configure();
    d->loadCatalog();
    // The upgrade runs after loadCatalog because its steps look tables up in the catalog.
    schema_version::upgrade(*d, kind);
    // A table added to the layouts since needs no step.
    d->createMissingTables(schema::tablesOf(kind));
    return d;
}

void Database::buildNew(const QString& filePath, SchemaKind kind)
{
    // Built beside its final name and renamed when complete, so that no one
    // ever opens a half-built file. The name is this process's own: a file
    // of that name can only be left by a killed process of the same number.
    const std::unique_ptr<EngineBackend> files = makeEngineBackend(chosenEngine());
    // The temporary name carries the process id and a counter: process 4120's third build uses the
    // suffix "4120-2".
    const QString building = files->buildingLocation(
        filePath,
        QStringLiteral("%1-%2").arg(QCoreApplication::applicationPid()).arg(buildCounter.fetchAndAddRelaxed(1)));
    const auto removeBuilding = [&] { files->removeStorage(building, false); };
    // Removes a leftover of the same name before building.
    removeBuilding();
    try {
        std::unique_ptr<Database> d(new Database);
        // This Database is destroyed when the try block ends, so its connection is closed before
        // the storage is moved.
        d->openConnection(building);
        d->loadCatalog();
        Transaction tx(*d);
        for (const TableDef& def : schema::tablesOf(kind))
            d->createTable(def);
        schema_version::store(*d, schema_version::current(kind));
        tx.commit();
    } catch (...) {
        removeBuilding();
        throw;
    }
    files->removeStorage(building, true);
    // Another workstation may have put its own file in place first: then
    // that one is opened.
    if (!files->moveInto(building, filePath)) {
        removeBuilding();
        if (!files->exists(filePath))
            throw EngineError(QStringLiteral("Não foi possível criar %1.").arg(filePath), EngineError::Scope::Database);
    }
}

void Database::openConnection(const QString& filePath)
{
    connectTo(filePath);
    configure();
}

void Database::connectTo(const QString& filePath)
{
    filePath_ = filePath;
    // Names come out as "contabil-0", "contabil-1" and so on, one per connection.
    connectionName_ = QStringLiteral("contabil-%1").arg(connectionCounter.fetchAndAddRelaxed(1));
    engine_ = makeEngineBackend(chosenEngine());
    engine_->connect(filePath_, connectionName_, retryPolicy_);
}

void Database::configure()
{
    engine_->configure();
}

Database::~Database()
{
    // engine_ stays null when connectTo threw before assigning it.
    if (engine_)
        engine_->disconnect();
}

QString Database::directory() const
{
    // Falls back to the file's folder when no directory was set, as for the temporary build
    // database.
    return directory_.isEmpty() ? QFileInfo(filePath_).absolutePath() : directory_;
}

QSqlQuery Database::plainQuery() const
{
    return QSqlQuery(engine_->connection());
}

// For example "C:\dados\Plano.DB" in quotes loses its quotes, becomes "C:/dados/Plano.DB", then
// "Plano.DB", then "Plano". Case is kept, and callers lower it for lookups.
QString Database::bareTableName(const QString& name)
{
    QString n = name.trimmed();
    if (n.size() >= 2 && n.startsWith(QLatin1Char('"')) && n.endsWith(QLatin1Char('"')))
        n = n.mid(1, n.size() - 2);
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const int slash = n.lastIndexOf(QLatin1Char('/'));
    if (slash >= 0)
        n = n.mid(slash + 1);
    // Only one ".db" is removed, in any case.
    if (n.endsWith(QLatin1String(".db"), Qt::CaseInsensitive))
        n.chop(3);
    return n;
}

// Makes sure the catalog table exists, then rebuilds every map from its rows.
void Database::loadCatalog()
{
    QSqlQuery q(engine_->connection());
    execOrThrow(*engine_, q,
                engine_->internalTableStatement(QString::fromLatin1(catalogTable),
                                                QStringLiteral("name TEXT PRIMARY KEY, definition TEXT NOT NULL")));
    execOrThrow(*engine_, q,
                QStringLiteral("SELECT %1, name, definition FROM %2")
                    .arg(engine_->rowIdentity(), QString::fromLatin1(catalogTable)));
    catalog_.clear();
    tableIds_.clear();
    fieldNames_.clear();
    size_t contents = 0;
    while (q.next()) {
        // A hash over each row's name and definition; unknownNames_ is kept only while the catalog
        // reads the same, so a changed catalog lets every unknown name be looked up again.
        contents = qHashMulti(contents, q.value(1).toString(), q.value(2).toByteArray());
        const QString key = q.value(1).toString().toLower();
        // Held by shared_ptr: a layout that sharedTableDef handed out stays alive after catalog_
        // is cleared on the next reload.
        auto def = std::make_shared<const TableDef>(tableDefFromJson(q.value(2).toByteArray()));
        // When two tables spell a field differently, the spelling of the later row read wins.
        for (const FieldDef& f : def->fields)
            fieldNames_.insert(f.name.toLower(), f.name);
        catalog_.insert(key, def);
        tableIds_.insert(key, q.value(0).toLongLong());
    }
    if (contents != catalogContents_) {
        catalogContents_ = contents;
        unknownNames_.clear();
    }
}

// Expects a name that is already bare and lower case.
const TableDef* Database::findDef(const QString& bare) const
{
    auto it = catalog_.constFind(bare);
    return it == catalog_.constEnd() ? nullptr : it.value().get();
}

// Tables are looked up before fields: "EMPRESA.DB" is found as table "empresa" and returned in the
// catalog's spelling.
QString Database::nameSpelling(const QString& name)
{
    const QString key = name.toLower();
    const QString bare = bareTableName(name).toLower();
    // Aliases and functions are asked about in every statement: for each the
    // catalog is read again once, and again only after it changed.
    if (!findDef(bare) && !fieldNames_.contains(key) && !unknownNames_.contains(key)) {
        loadCatalog();  // another workstation may have created it
        if (!findDef(bare) && !fieldNames_.contains(key))
            unknownNames_.insert(key);
    }
    if (const TableDef* def = findDef(bare))
        return def->name;
    return fieldNames_.value(key);
}

// A miss is confirmed with a fresh catalog read before answering false.
bool Database::tableExists(const QString& name)
{
    const QString key = bareTableName(name).toLower();
    if (findDef(key))
        return true;
    loadCatalog();  // another workstation may have created it
    return findDef(key) != nullptr;
}

// The reference points into catalog_ and can dangle after any later call that reloads the catalog;
// sharedTableDef keeps a layout alive.
const TableDef& Database::tableDef(const QString& name)
{
    if (!tableExists(name))
        throw EngineError(engine_text::tableDoesNotExist(bareTableName(name)));
    return *findDef(bareTableName(name).toLower());
}

std::shared_ptr<const TableDef> Database::sharedTableDef(const QString& name)
{
    // Called for its throw on an unknown name and its catalog reload.
    tableDef(name);
    return catalog_.value(bareTableName(name).toLower());
}

qint64 Database::tableId(const QString& name)
{
    tableDef(name);
    return tableIds_.value(bareTableName(name).toLower());
}

QStringList Database::tableNames()
{
    // Always rereads the catalog, so names created by other workstations are included.
    loadCatalog();
    QStringList names;
    for (const auto& d : std::as_const(catalog_))
        names << d->name;
    names.sort(Qt::CaseInsensitive);
    return names;
}

// The stored name keeps the layout's spelling; only the in-memory key is lowered.
void Database::storeCatalogEntry(const TableDef& def)
{
    QSqlQuery q(engine_->connection());
    q.prepare(engine_->replaceRowStatement(QString::fromLatin1(catalogTable),
                                           {QStringLiteral("name"), QStringLiteral("definition")}));
    q.addBindValue(def.name);
    q.addBindValue(QString::fromUtf8(tableDefToJson(def)));
    if (!q.exec())
        throw EngineError(engine_->engineText(q.lastError().databaseText()));
}

void Database::createTable(const TableDef& def)
{
    // Checked before tableExists, so an empty name never causes a catalog read.
    if (def.name.isEmpty() || def.fields.isEmpty())
        throw EngineError(QStringLiteral("Invalid table definition."));
    if (tableExists(def.name))
        throw EngineError(QStringLiteral("Table already exists: %1").arg(def.name));
    // Joins an outer unit when there is one, so the table and its catalog row commit together with
    // it.
    Transaction tx(*this);
    QSqlQuery q(engine_->connection());
    for (const QString& stmt : engine_->createTableStatements(def))
        execOrThrow(*engine_, q, stmt);
    storeCatalogEntry(def);
    tx.commit();
    // Reloaded even when nested: the same connection already sees the uncommitted row.
    loadCatalog();
}

// If createTable fails inside an outer unit, its own Transaction marks the unit aborted; the
// savepoint's rollback restores the aborted flag as it stood before, so the unit can still commit.
// Outside a transaction the savepoint does nothing and createTable's transaction rolls back alone.
void Database::ensureTable(const TableDef& def)
{
    if (tableExists(def.name))
        return;
    Savepoint step(*this);
    try {
        createTable(def);
        step.release();
    } catch (const EngineError&) {
        step.rollback();
        // tableExists rereads the catalog, so a table created meanwhile by another workstation is
        // found and the error is dropped.
        if (!tableExists(def.name))  // lost a race with another workstation: fine
            throw;
    }
}

void Database::dropTable(const QString& name)
{
    // Uses the catalog's spelling, which is also the catalog row's key, so both statements name
    // the same table.
    const QString bare = tableDef(name).name;
    Transaction tx(*this);
    QSqlQuery q(engine_->connection());
    execOrThrow(*engine_, q, QStringLiteral("DROP TABLE %1").arg(sql::quoted(bare)));
    q.prepare(QStringLiteral("DELETE FROM %1 WHERE name = ?").arg(QString::fromLatin1(catalogTable)));
    q.addBindValue(bare);
    if (!q.exec())
        throw EngineError(engine_->engineText(q.lastError().databaseText()));
    tx.commit();
    loadCatalog();
}

void Database::recordAddedField(const QString& table, const FieldDef& field)
{
    // Rereads the catalog so the entry written back is the current layout; a field that is already
    // recorded writes nothing.
    loadCatalog();
    const TableDef* def = findDef(bareTableName(table).toLower());
    if (!def)
        throw EngineError(engine_text::tableDoesNotExist(bareTableName(table)));
    if (def->field(field.name))
        return;
    // Copied because catalog layouts are const and shared with cursors.
    TableDef changed = *def;
    changed.fields.append(field);
    storeCatalogEntry(changed);
    loadCatalog();
}

void Database::addField(const QString& table, const FieldDef& field)
{
    const QString bare = tableDef(table).name;
    // The ALTER and the catalog entry share one unit, so the engine's table and the catalog cannot
    // disagree after a failure.
    Transaction tx(*this);
    execRaw(engine_->addFieldStatement(bare, field));
    recordAddedField(bare, field);
    tx.commit();
}

void Database::execRaw(const QString& sqlText)
{
    QSqlQuery q(engine_->connection());
    execOrThrow(*engine_, q, sqlText);
}

bool Database::tryLockRow(qint64 tableId, qint64 rowId)
{
    const auto key = qMakePair(tableId, rowId);
    // A lock held by another cursor of this session is refused here, without asking the engine.
    if (rowsLocked_.contains(key))
        return false;
    if (!engine_->lockRow(tableId, rowId))
        return false;
    // Recorded only after the engine granted it.
    rowsLocked_.insert(key);
    return true;
}

void Database::unlockRow(qint64 tableId, qint64 rowId)
{
    // Only rows this session holds are passed to the engine; others are ignored.
    if (rowsLocked_.remove(qMakePair(tableId, rowId)))
        engine_->unlockRow(tableId, rowId);
}

bool Database::tryLockRows(qint64 tableId, const QList<qint64>& rowIds)
{
    // Every row is checked here first, so the engine is asked only when none is held locally.
    for (const qint64 rowId : rowIds)
        if (rowsLocked_.contains(qMakePair(tableId, rowId)))
            return false;
    if (!engine_->lockRows(tableId, rowIds))
        return false;
    for (const qint64 rowId : rowIds)
        rowsLocked_.insert(qMakePair(tableId, rowId));
    return true;
}

void Database::unlockRows(qint64 tableId, const QList<qint64>& rowIds)
{
    QList<qint64> held;
    for (const qint64 rowId : rowIds)
        if (rowsLocked_.remove(qMakePair(tableId, rowId)))
            held << rowId;
    // Only rows that were held are passed on; the list can be empty.
    engine_->unlockRows(tableId, held);
}

// Exclusive opens are refused while the table has any open in this session. Shared opens are
// counted and only the first takes the engine's lock: two shared opens make one engine lock with a
// count of 2.
bool Database::acquireTableOpen(qint64 tableId, bool exclusive)
{
    if (exclusive) {
        if (exclusiveOpens_.value(tableId) > 0 || sharedOpens_.value(tableId) > 0)
            return false;
        if (!engine_->lockTableExclusive(tableId))
            return false;
        ++exclusiveOpens_[tableId];
        return true;
    }
    if (exclusiveOpens_.value(tableId) > 0)
        return false;
    if (sharedOpens_.value(tableId) == 0 && !engine_->lockTableShared(tableId))
        return false;
    ++sharedOpens_[tableId];
    return true;
}

void Database::releaseTableOpen(qint64 tableId, bool exclusive)
{
    QHash<qint64, int>& counts = exclusive ? exclusiveOpens_ : sharedOpens_;
    // A release without a matching open is ignored; the engine's lock is released when the count
    // reaches zero.
    if (counts.value(tableId) <= 0)
        return;
    if (--counts[tableId] == 0) {
        counts.remove(tableId);
        engine_->unlockTable(tableId);
    }
}

void Database::begin(Durability durability)
{
    // Only the outermost begin issues statements; a nested begin keeps the outer durability, so a
    // nested WorkTable request does nothing.
    if (transactionDepth_++ > 0)
        return;
    aborted_ = false;
    relaxed_ = false;
    QSqlQuery q(engine_->connection());
    if (durability == Durability::WorkTable) {
        relaxed_ = true;
        // The relaxed settings come before the transaction begins; on any failure the depth is
        // restored and endRelaxedUnit undoes what was applied.
        for (const QString& statement : engine_->relaxedUnitBegins())
            if (!q.exec(statement)) {
                const QSqlError error = q.lastError();
                --transactionDepth_;
                endRelaxedUnit();
                throw engineError(error);
            }
    }
    if (!q.exec(engine_->beginTransactionStatement())) {
        const QSqlError error = q.lastError();
        --transactionDepth_;
        endRelaxedUnit();
        throw engineError(error);
    }
}

void Database::endRelaxedUnit()
{
    if (!relaxed_)
        return;
    relaxed_ = false;
    QSqlQuery q(engine_->connection());
    // Runs every end statement and ignores their failures.
    for (const QString& statement : engine_->relaxedUnitEnds())
        q.exec(statement);  // best effort: the next connection starts durable anyway
}

void Database::commit()
{
    // A commit without a transaction is ignored, and a nested commit only decreases the depth.
    if (transactionDepth_ <= 0)
        return;
    if (--transactionDepth_ > 0)
        return;
    QSqlQuery q(engine_->connection());
    savepoints_ = 0;
    abortedAtSavepoint_.clear();
    // The outermost commit rolls back and throws when an inner unit rolled back or the engine
    // reports the transaction failed.
    if (aborted_ || engine_->transactionFailed()) {
        q.exec(QStringLiteral("ROLLBACK"));
        endRelaxedUnit();
        throw EngineError(QStringLiteral("Transaction rolled back."));
    }
    if (!q.exec(QStringLiteral("COMMIT"))) {
        const QSqlError error = q.lastError();
        q.exec(QStringLiteral("ROLLBACK"));
        endRelaxedUnit();
        throw engineError(error);
    }
    endRelaxedUnit();
}

void Database::rollback()
{
    if (transactionDepth_ <= 0)
        return;
    // For example at depth 2 an inner rollback leaves depth 1 with aborted_ set; the outer commit
    // then rolls back and throws "Transaction rolled back."
    if (--transactionDepth_ > 0) {
        aborted_ = true;  // the outermost unit of work cannot commit any more
        return;
    }
    savepoints_ = 0;
    abortedAtSavepoint_.clear();
    QSqlQuery q(engine_->connection());
    q.exec(QStringLiteral("ROLLBACK"));
    endRelaxedUnit();
}

int Database::beginSavepoint()
{
    if (transactionDepth_ <= 0)
        return 0;
    QSqlQuery q(engine_->connection());
    // Savepoints are numbered by nesting level: the first open one is passo_1, and an id is reused
    // once its savepoint is closed.
    const int id = savepoints_ + 1;
    // If the statement fails, nothing is counted, so the savepoint count and abortedAtSavepoint_
    // stay in step.
    if (!q.exec(QStringLiteral("SAVEPOINT passo_%1").arg(id)))
        throw engineError(q.lastError());
    savepoints_ = id;
    abortedAtSavepoint_.append(aborted_);
    return id;
}

void Database::releaseSavepoint(int savepoint)
{
    if (savepoint <= 0 || savepoint > savepoints_)
        return;
    QSqlQuery q(engine_->connection());
    if (!q.exec(QStringLiteral("RELEASE SAVEPOINT passo_%1").arg(savepoint)))
        throw engineError(q.lastError());
    // Releasing savepoint N also closes every newer one, as SQL's RELEASE does; ids out of range,
    // including 0, are ignored.
    savepoints_ = savepoint - 1;
    abortedAtSavepoint_.resize(savepoints_);
}

void Database::rollbackToSavepoint(int savepoint)
{
    if (savepoint <= 0 || savepoint > savepoints_)
        return;
    QSqlQuery q(engine_->connection());
    if (q.exec(QStringLiteral("ROLLBACK TO SAVEPOINT passo_%1").arg(savepoint)) &&
        q.exec(QStringLiteral("RELEASE SAVEPOINT passo_%1").arg(savepoint))) {
        // The flag as it was when this savepoint began: failures after it were undone together
        // with their work.
        aborted_ = abortedAtSavepoint_.at(savepoint - 1);  // what failed since is undone
    } else {
        aborted_ = true;  // the step could not be undone: the unit must not commit
    }
    savepoints_ = savepoint - 1;
    abortedAtSavepoint_.resize(savepoints_);
}

Transaction::Transaction(Database& db, Durability durability) : db_(db)
{
    db_.begin(durability);
}

Transaction::~Transaction()
{
    if (!done_)
        db_.rollback();
}

void Transaction::commit()
{
    // Set first: when the outermost commit throws it has already rolled back, and the destructor
    // must not roll back again.
    done_ = true;
    db_.commit();
}

// Outside a transaction id_ is 0, which makes release and rollback do nothing.
Savepoint::Savepoint(Database& db) : db_(db), id_(db.beginSavepoint()) {}

Savepoint::~Savepoint()
{
    if (!done_)
        db_.rollbackToSavepoint(id_);
}

void Savepoint::release()
{
    done_ = true;
    db_.releaseSavepoint(id_);
}

void Savepoint::rollback()
{
    done_ = true;
    db_.rollbackToSavepoint(id_);
}

}  // namespace db
