#pragma once

#include "books/balance_sheet.h"

class Ui;

namespace db {
class Table;
}

namespace session {
struct SessionContext;
}

namespace books {

// The build phase: every account of the session's branch in the range
// becomes a row of the (emptied) work table CON302 keyed by its 39-character
// code, with its debit and credit totals of the month's Slcon rows, under
// the rows of its eight level groups (keyed by the code's prefixes, named
// from Conniv1 .. Conniv8), which sum them. Accounts whose balance is zero
// are left out unless zero accounts are asked for. Written in one unit.
void buildBalanceSheetRows(session::SessionContext& session, Ui& ui, db::Table& workTable,
                           const BalanceSheetParameters& parameters, const QString& month);

// The depth of a CON302 row from the length of its code: 1 .. 8 for the
// level groups, 9 for an account.
int balanceSheetDepth(const QString& classification);

}  // namespace books
