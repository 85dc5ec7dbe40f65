/*
 * Checks for and removes the company and installation databases of a directory on whatever engine
 * chosenEngine() names at the moment of the call, a thread's EngineForOpening override included.
 * Each call makes its own short-lived backend and opens no database.
 */
#include "database/database_presence.h"

#include "database/database.h"
#include "database/engine_backend.h"
#include "database/engine_choice.h"

#include <QDir>

namespace db {

namespace {
QString locationIn(const EngineBackend& engine, const QString& directory, const char* fileName)
{
    // The directory is made absolute first, so a relative one resolves against the current
    // directory before the engine names its location.
    return engine.locationOf(QDir(directory).absolutePath(), QString::fromLatin1(fileName));
}
bool databaseExists(const QString& directory, const char* fileName)
{
    const std::unique_ptr<EngineBackend> engine = makeEngineBackend(chosenEngine());
    return engine->exists(locationIn(*engine, directory, fileName));
}
void removeDatabase(const QString& directory, const char* fileName)
{
    const std::unique_ptr<EngineBackend> engine = makeEngineBackend(chosenEngine());
    // False asks for the whole location to go, not only its record lock storage.
    engine->removeStorage(locationIn(*engine, directory, fileName), false);
}
}  // namespace

bool companyDatabaseExists(const QString& companyDirectory)
{
    return databaseExists(companyDirectory, Database::companyFileName);
}

bool installationDatabaseExists(const QString& homeDirectory)
{
    return databaseExists(homeDirectory, Database::installationFileName);
}

void removeCompanyDatabase(const QString& companyDirectory)
{
    removeDatabase(companyDirectory, Database::companyFileName);
}

void removeInstallationDatabase(const QString& homeDirectory)
{
    removeDatabase(homeDirectory, Database::installationFileName);
}

}  // namespace db
