/*
 * Lists the company's branches in code order, one ExportBranch per Filial row.
 */
#include "export/export_branches.h"

#include "database/query.h"

namespace exporting {

QList<ExportBranch> exportBranches(db::Database& database)
{
    db::Query q(database, QStringLiteral("Select Filial, Nome from Filial order by Filial"));
    QList<ExportBranch> branches;
    for (q.open(); !q.eof(); q.next())
        branches.append(
            {static_cast<int>(q.asInteger(QStringLiteral("Filial"))), q.asString(QStringLiteral("Nome")).trimmed()});
    return branches;
}

}  // namespace exporting
