/*
 * Lists the Monday-to-Friday dates of a month or of a whole year, with no holidays removed, and
 * picks one through DemoRandom.
 */
#include "demo/demo_calendar.h"

namespace demo {

QList<QDate> workingDays(int year, int month)
{
    QList<QDate> days;
    for (QDate d(year, month, 1); d.isValid() && d.month() == month; d = d.addDays(1))
        if (d.dayOfWeek() <= 5)
            days << d;
    return days;
}

QList<QDate> workingDays(int year)
{
    QList<QDate> days;
    for (int month = 1; month <= 12; ++month)
        days << workingDays(year, month);
    return days;
}

QDate randomWorkingDay(DemoRandom& rng, int year, int month)
{
    return rng.pick(workingDays(year, month));
}

}  // namespace demo
