#include "database/schema/upgrade_steps.h"

#include "database/database.h"
#include "database/schema.h"

namespace db::schema {

namespace {

void createMissingTables(Database& database, const QList<TableDef>& tables)
{
    for (const TableDef& def : tables)
        if (!database.tableExists(def.name))
            database.createTable(def);
}

// Adds the fields of the layout that the table lacks (an older file's table
// has fewer), in the layout's order.
void addMissingFields(Database& database, const TableDef& layout)
{
    // A copy: each field added changes the catalog's layout.
    const TableDef present = database.tableDef(layout.name);
    for (const FieldDef& field : layout.fields) {
        if (present.field(field.name))
            continue;
        database.addField(present.name, field);
    }
}

// Version 1 of a company file: every company table of the layouts, those
// missing in an older file created empty.
void companyTablesCreated(Database& database)
{
    createMissingTables(database, companyTables());
}

// Version 1 of the installation: the company table with the columns Loja,
// MultiEmpresas, ClienteUnico and ProdutoUnico, which an older table lacks,
// and Loja filled from Codigo where it is empty.
void empresaColumnsAdded(Database& database)
{
    createMissingTables(database, {empresaTable()});
    addMissingFields(database, empresaTable());
    database.execRaw(QStringLiteral("UPDATE \"Empresa\" SET \"Loja\" = \"Codigo\" WHERE \"Loja\" IS NULL"));
}

}  // namespace

const QList<UpgradeStep>& upgradeSteps(SchemaKind kind)
{
    static const QList<UpgradeStep> company{
        {1, "cria as tabelas da empresa que faltam", companyTablesCreated},
    };
    static const QList<UpgradeStep> installation{
        {1,
         "acrescenta a Empresa as colunas Loja, MultiEmpresas, ClienteUnico e ProdutoUnico; Loja = Codigo "
         "onde vazia",
         empresaColumnsAdded},
    };
    return kind == SchemaKind::Company ? company : installation;
}

QList<TableDef> tablesOf(SchemaKind kind)
{
    return kind == SchemaKind::Company ? companyTables() : QList<TableDef>{empresaTable()};
}

}  // namespace db::schema
