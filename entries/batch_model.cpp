/*
 * Formats a date as its year and month digits: year 987, month 3 gives "098703".
 */
#include "entries/batch_model.h"

namespace entries {

QString yearMonthText(const QDate& date)
{
    return QStringLiteral("%1%2").arg(date.year(), 4, 10, QLatin1Char('0')).arg(date.month(), 2, 10, QLatin1Char('0'));
}

} // namespace entries
