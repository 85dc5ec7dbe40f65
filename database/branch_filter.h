#pragma once

#include <QString>

namespace db {

class Table;

// Every read of a branch-keyed table is restricted to the session's branch:
// the filter "Filial = <code>" on the table's field Filial.
QString branchFilter(int branchCode);
void restrictToBranch(Table& table, int branchCode);

} // namespace db
