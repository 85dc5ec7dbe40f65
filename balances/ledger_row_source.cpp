/*
 * Slices prebuilt rows by an advancing index; allRows drains any source in parts of 4096 until it
 * reports its end.
 */
#include "balances/ledger_row_source.h"

#include <algorithm>

namespace balances {

QList<LedgerRow> ListedLedgerRows::fetch(int count)
{
    // A count below 1 still asks for one row; near the end n shrinks to what is left, and is 0
    // once every row is out.
    const qsizetype n = std::min<qsizetype>(std::max(count, 1), rows_.size() - next_);
    QList<LedgerRow> part = rows_.mid(next_, n);
    next_ += n;
    return part;
}

QList<LedgerRow> allRows(LedgerRowSource& source)
{
    constexpr int part = 4096;
    QList<LedgerRow> rows;
    while (!source.atEnd())
        rows += source.fetch(part);
    return rows;
}

}  // namespace balances
