#pragma once

#include "books/trial_balance_period.h"

class Ui;

namespace db {
class Database;
class Table;
}  // namespace db

namespace books {

// True when a period can be prepared for SPED: its first and last months
// have the same month number.
bool spedPreparable(const TrialBalancePeriod& period);

// Copies every row of the work table into "Con301_" + the two-digit month
// (created with CON301's layout when missing, emptied otherwise, and held
// by this run alone), then tells which account rows have no name and that
// the trial balance is prepared.
void prepareForSped(db::Database& database, Ui& ui, db::Table& workTable, const TrialBalancePeriod& period);

}  // namespace books
