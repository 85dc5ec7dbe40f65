/*
 * Derives a fixed asset's last depreciation month and annual rate from its acquisition date and
 * useful life.
 */
#include "chart/account_depreciation.h"

#include "common/text_format.h"

namespace chart {

QString depreciationEndMonth(const QDate& acquisition, int usefulLife)
{
    if (!acquisition.isValid())
        return {};
    const int monthsAfter = usefulLife > 1 ? usefulLife - 1 : 0;
    // Months counted from year zero let the addition carry into the year: March 2010 with 60
    // months gives 24120 + 2 + 59 = 24181, which is year 2015, month 1 + 1.
    const int index = acquisition.year() * 12 + (acquisition.month() - 1) + monthsAfter;
    return QString::number(index / 12) + textFormat("%2.2d", {index % 12 + 1});
}

double annualDepreciationRate(int usefulLife)
{
    if (usefulLife <= 0)
        return 0.0;
    const qint64 thousandths = 1200000 / usefulLife;
    return static_cast<double>(thousandths) / 1000.0;
}

}  // namespace chart
