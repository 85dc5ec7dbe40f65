#pragma once

#include "books/trial_balance_figures.h"

#include <QHash>
#include <QString>

namespace db {
class Database;
}

namespace assets {

// The Slcon totals of a branch's accounts for a month, every business
// summed, by reduced code: D(A, M) and C(A, M). An account or a month
// without rows gives zero totals.
class MonthFigures {
public:
    MonthFigures(db::Database& database, int branch, const QString& month);
    Money debit(qint64 account) const { return totals_.value(account).debits; }
    Money credit(qint64 account) const { return totals_.value(account).credits; }

private:
    QHash<qint64, books::DebitCredit> totals_;
};

}  // namespace assets
