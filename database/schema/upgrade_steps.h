#pragma once

#include "database/schema_version.h"
#include "database/table_def.h"

#include <QList>

namespace db {
class Database;
}

namespace db::schema {

// One upgrade step: what brings a file of version `version - 1` to `version`.
// Steps run in order inside the opening's unit of work, so each may assume
// every earlier one, and none commits on its own.
struct UpgradeStep {
    int version;
    const char* change;  // what it changes, as the README lists it
    void (*apply)(Database& database);
};

// The steps of a kind of file, in version order from 1; the last one's
// version is the kind's current version.
const QList<UpgradeStep>& upgradeSteps(SchemaKind kind);

// Every table a new file of the kind is built with.
QList<TableDef> tablesOf(SchemaKind kind);

}  // namespace db::schema
