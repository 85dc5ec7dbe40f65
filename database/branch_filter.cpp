#include "database/branch_filter.h"

#include "database/table.h"

namespace db {

QString branchFilter(int branchCode)
{
    return QStringLiteral("Filial = %1").arg(branchCode);
}

void restrictToBranch(Table& table, int branchCode)
{
    table.setFilter(branchFilter(branchCode));
}

} // namespace db
