#include "database/branch_filter.h"

#include "database/indexed_term.h"
#include "database/table.h"

namespace db {

QString branchFilter(int branchCode)
{
    return QStringLiteral("Filial = %1").arg(branchCode);
}

void restrictToBranch(Table& table, int branchCode)
{
    // Written as the indexes hold the field, so that the engine searches
    // the index led by Filial instead of scanning the whole table.
    table.setFilter(indexedTerm(table.database(), table.tableName(), QStringLiteral("Filial")) +
                    QStringLiteral(" = %1").arg(branchCode));
}

}  // namespace db
