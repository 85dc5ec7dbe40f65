#pragma once

#include "demo/demo_random.h"

#include <QDate>
#include <QList>

namespace demo {

// Monday to Friday of a month of the demo year.
QList<QDate> workingDays(int year, int month);
QList<QDate> workingDays(int year);
QDate randomWorkingDay(DemoRandom& rng, int year, int month);

}  // namespace demo
