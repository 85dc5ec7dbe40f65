#pragma once

#include "database/database.h"
#include "database/server_address.h"

#include <QString>

#include <memory>

namespace db {

// The engine of databases kept in files, and of databases on a server.
inline const QString fileEngine = defaultEngine;
inline const QString serverEngine = QStringLiteral("postgres");

// The two databases an installation is made of.
enum class StoredDatabase { Company, Installation };

// Whether the engine holds that database of a company directory or home
// folder; nothing is created.
bool existsOn(const QString& engine, const QString& directory, StoredDatabase which);
// Opens that database on the engine, beside whatever engine the process has
// chosen (creating it, empty, when missing). Throws EngineError.
std::unique_ptr<Database> openOn(const QString& engine, const QString& directory, StoredDatabase which);

// The server the client library's environment names (PGSERVICE, PGHOST,
// PGPORT, PGDATABASE, PGUSER); parts it leaves out stay empty. A password
// is never read.
ServerAddress serverAddressFromEnvironment();
// The server the process was put on at start (useServer), or, when its
// databases are files, the one the client library's environment names.
ServerAddress serverOfProcessOrEnvironment();

}  // namespace db
