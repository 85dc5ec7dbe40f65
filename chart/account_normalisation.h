#pragma once

class Ui;

namespace db {
class Table;
}

namespace chart {

// Puts the account code of the row being edited into its normal form:
// Nivel9 the reduced code as six digits, and each empty level (null or
// blank) the zeros of its width. Only fields that differ are set; true when
// any was.
bool normaliseAccountCode(db::Table& contas);

// The closing walk of the account register: every account the cursor sees
// (the register's, filtered to the branch) is visited in reduced-code order,
// locked through the edit with lock retry, normalised and posted. An account
// whose lock the user gives up on keeps its fields; so does one whose post
// fails (the failure is shown). The cursor must be in browse state; it is
// left on the reduced-code order. Returns the number of accounts left as
// they were.
int normaliseBranchAccounts(db::Table& contas, Ui& ui);

}  // namespace chart
