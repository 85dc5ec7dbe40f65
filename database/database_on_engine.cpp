/*
 * Answers, for an engine named by the caller rather than the process's choice, whether a company
 * or installation database exists, and opens it. It also reports which database server the process
 * or the client environment points at. Each call builds its own backend or scoped engine override,
 * so nothing is kept between calls.
 */
#include "database/database_on_engine.h"

#include "database/engine_choice.h"

#include <QDir>
#include <QFileInfo>

namespace db {

namespace {
QString fileNameOf(StoredDatabase which)
{
    return QString::fromLatin1(which == StoredDatabase::Company ? Database::companyFileName
                                                                : Database::installationFileName);
}
}  // namespace

bool existsOn(const QString& engine, const QString& directory, StoredDatabase which)
{
    const std::unique_ptr<EngineBackend> backend = makeEngineBackend(engine);
    return backend->exists(backend->locationOf(QFileInfo(directory).absoluteFilePath(), fileNameOf(which)));
}

std::unique_ptr<Database> openOn(const QString& engine, const QString& directory, StoredDatabase which)
{
    // The override lasts only while this function runs; the Database it opens keeps that engine
    // afterwards.
    const EngineForOpening on(engine);
    return which == StoredDatabase::Company ? Database::openCompany(directory)
                                            : Database::openInstallation(directory, true);
}

ServerAddress serverAddressFromEnvironment()
{
    ServerAddress address;
    address.service = qEnvironmentVariable("PGSERVICE");
    address.host = qEnvironmentVariable("PGHOST");
    address.port = qEnvironmentVariableIntValue("PGPORT");
    address.database = qEnvironmentVariable("PGDATABASE");
    address.user = qEnvironmentVariable("PGUSER");
    return address;
}

ServerAddress serverOfProcessOrEnvironment()
{
    return chosenEngine() == serverEngine ? chosenServer() : serverAddressFromEnvironment();
}

}  // namespace db
