/*
 * Lists every table of the chosen company as one name|record count line each, opening each table
 * to count its records. Any argument is a usage error.
 */
#include "app/cli/cli_errors.h"
#include "app/cli/commands.h"

#include "database/database.h"
#include "database/table.h"

namespace cli {

int runTablesCommand(CliContext& context, const QStringList& arguments)
{
    if (!arguments.isEmpty())
        throw UsageError(QStringLiteral("Argumento desconhecido para tables: %1").arg(arguments.first()));
    OpenCompany company = openChosenCompany(context);
    for (const QString& name : company.db->tableNames()) {
        db::Table table(*company.db, name);
        table.open();
        writeLine(QStringLiteral("%1|%2").arg(table.tableName()).arg(table.recordCount()));
    }
    return exitOk;
}

}  // namespace cli
