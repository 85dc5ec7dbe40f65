#pragma once

#include <QString>

namespace db {

class Database;

// The kinds of database file the program keeps, each with its own line of
// schema versions: a company directory's database and the installation's
// company table.
enum class SchemaKind { Company, Installation };

// The schema version of a database file. The engine keeps it where it can
// (SQLite in its file header, PRAGMA user_version); the one-row table
// _versao_esquema holds it as well, for engines without such a header. A file made before versions existed
// reads as version 0. Opening a company or the installation refuses a file
// of a newer version untouched and brings an older one up to date through
// the upgrade steps (database/schema/upgrade_steps.h).
namespace schema_version {

inline constexpr const char* versionTable = "_versao_esquema";

// The version this program builds and reads: the number of upgrade steps.
int current(SchemaKind kind);

// The version stored in the file.
int stored(Database& database);

// Throws EngineError, naming the file and both versions, when the file is of
// a version newer than this program's. Only reads.
void refuseNewer(Database& database, SchemaKind kind);

// Runs, in one unit of work, the upgrade steps after the stored version and
// stores the current version. Nothing is written when the file is current.
void upgrade(Database& database, SchemaKind kind);

// Writes the version into the header and the version table, inside the
// caller's unit of work.
void store(Database& database, int version);

// The refusal of a newer file.
QString newerFileText(const QString& file, int fileVersion, int programVersion);

}  // namespace schema_version

}  // namespace db
