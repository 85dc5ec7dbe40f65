/*
 * Loads a branch's debit and credit totals by account for a month once, and leaves them empty for
 * an invalid month key.
 */
#include "assets/asset_figures.h"

#include "common/month.h"

namespace assets {

MonthFigures::MonthFigures(db::Database& database, int branch, const QString& month)
{
    if (isValidMonthKey(month))
        totals_ = books::balanceTotals(database, books::FiguresFilter{branch, 0, false}, month);
}

}  // namespace assets
