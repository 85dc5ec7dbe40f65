#pragma once

#include "common/money.h"

#include <QHash>
#include <QString>

#include <functional>

namespace db {
class Database;
}

namespace books {

struct DebitCredit {
    Money debits;
    Money credits;

    DebitCredit& operator+=(const DebitCredit& other)
    {
        debits += other.debits;
        credits += other.credits;
        return *this;
    }
    bool isZero() const { return debits.isZero() && credits.isZero(); }
};

// Whose figures a trial balance reads: the branch, one business (0: all)
// and the local or the dollar columns.
struct FiguresFilter {
    int branch = 0;
    int business = 0;
    bool dollar = false;
};

// The Slcon totals of a month by reduced code, summed over the businesses
// the filter takes (a row without a business is business 0's).
QHash<qint64, DebitCredit> balanceTotals(db::Database& database, const FiguresFilter& filter, const QString& month);

// The debits (D_C 0) and credits (any other D_C) of the entry lines of the
// months first to last, summed by reduced code, or by reduced code and month
// when byMonth; handed out one sum at a time (month empty unless byMonth).
using MovementSink = std::function<void(qint64 code, const QString& month, const DebitCredit& sums)>;
void readMovements(db::Database& database, const FiguresFilter& filter, const QString& first, const QString& last,
                   bool byMonth, const MovementSink& sink);

// readMovements by reduced code, kept.
QHash<qint64, DebitCredit> movementTotals(db::Database& database, const FiguresFilter& filter, const QString& first,
                                          const QString& last);

}  // namespace books
