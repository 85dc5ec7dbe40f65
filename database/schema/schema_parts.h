#pragma once

#include "database/table_def.h"

#include <QList>

// The layouts grouped by topic; schema.cpp assembles them into the public lookups.
namespace db::schema::parts {

QList<TableDef> accountingTables();       // chart, registers, batches, balances
QList<TableDef> branchConfigTables();     // Filial, module configuration, code ranges
QList<TableDef> workTables();             // report work tables
QList<TableDef> auditPermissionTables();  // audit vocabulary, permissions, parameters
QList<TableDef> accessTables();           // function passwords and users
QList<TableDef> suiteTables();            // tables owned by the suite's other modules

TableDef empresa();
TableDef con301();
// Fields and keys of the monthly tables; the caller gives the name.
TableDef auditLogLayout();
TableDef accessLogLayout();

}  // namespace db::schema::parts
