#pragma once

#include "books/balance_sheet.h"

namespace db {
class Table;
}

namespace books {

// The print phase: the rows of CON302 in key order (the output is open),
// groups without a name and, unless accounts are listed, account rows left
// out, as are accounts marked SaiBalanco "N"; then the observation lines and
// the last page.
reporting::ListingOutcome printBalanceSheetRows(reporting::ReportPrinter& printer, Ui& ui, db::Table& workTable,
                                                const BalanceSheetParameters& parameters);

}  // namespace books
