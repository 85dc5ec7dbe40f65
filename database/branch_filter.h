#pragma once

#include <QString>

namespace db {

class Table;

// Every read of a branch-keyed table is restricted to the session's branch:
// the filter "Filial = <code>" on the table's field Filial (restrictToBranch
// writes it in the form the table's indexes can answer).
QString branchFilter(int branchCode);
void restrictToBranch(Table& table, int branchCode);

}  // namespace db
