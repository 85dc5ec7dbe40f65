#pragma once

#include "common/money.h"

namespace assets {

// One month of straight-line depreciation of a balance at an annual rate in
// percent: balance × rate ÷ 1200, cut (not rounded) toward zero to whole
// cents, computed exactly on the ten-thousandths of both. In the last month
// of the useful life the month takes what the earlier months left:
// balance − (usefulLife − 1) × the monthly amount.
Money monthlyDepreciation(Money balance, Money annualRate, int usefulLife, bool lastMonth);

}  // namespace assets
