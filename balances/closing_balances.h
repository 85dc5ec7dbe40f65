#pragma once

#include "common/money.h"

#include <QList>
#include <QString>

namespace db {
class Database;
}

namespace balances {

// The debit and credit totals of Slcon rows, summed exactly.
struct DebitCredit {
    Money debit;
    Money credit;
};

// The totals of month M's Slcon rows (every business) of the branch's
// accounts whose first level (Nivel1) is `firstLevel` ("01" assets, "02"
// liabilities).
DebitCredit sumOfFirstLevel(db::Database& database, int branch, const QString& month, const QString& firstLevel);

// An income-statement account to close, with its totals of month M.
struct StatementAccount {
    qint64 account = 0;
    QString classification;  // "NN.NNN.NNN" as the progress shows it
    DebitCredit totals;
};

// The branch's income-statement accounts (SaiDemo "S") of the classification
// range, in the order of the index "Niveis demonstrativo": the scan starts
// at the start classification (its digits split 2, 3, 3), passes over an
// account whose joined classification is below the start and stops at the
// first one above the end. `start` and `end` are eight digits.
QList<StatementAccount> statementAccounts(db::Database& database, int branch, const QString& month,
                                          const QString& start, const QString& end);

}  // namespace balances
