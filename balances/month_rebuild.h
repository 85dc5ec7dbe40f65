#pragma once

#include <QString>

class Ui;

namespace db {
class Database;
}

namespace balances {

// How the totals of the month before enter a month's rows.
enum class CarriedTotals {
    truncatedToCents,  // the balance update: each carried amount cut to whole cents
    asStored,          // the year-end closing's own recompute
};

// Rebuilds the Slcon rows of one month of a branch from the rows of the
// month before and the month's entry lines, as one unit of work: every row
// of the month is zeroed, the month before is carried in, and the month's
// lines (each amount truncated to whole cents, and rewritten so when it had
// more decimals) are added, one row per account and business. Lines of
// account 0 are left out; lines of an account missing from the chart are
// reported ("Conta nao cadastrada com lancamentos: ...") and left out.
//
// Every row of the month is locked first, as an edit would lock it; a row
// another workstation holds is asked about, and giving up leaves the month
// as it was. Inside a caller's db::Transaction the month joins that unit.
// Returns false when the month was left as it was (the user has been told).
bool rebuildMonth(db::Database& database, int branch, const QString& month, CarriedTotals carried, Ui& ui);

}  // namespace balances
