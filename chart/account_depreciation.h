#pragma once

#include <QDate>
#include <QString>

namespace chart {

// The depreciation fields the account register computes for a fixed asset.

// The last month depreciated, "YYYYMM": the acquisition month advanced
// usefulLife - 1 months, so that an asset is depreciated in exactly
// usefulLife months, both ends included (15/03/2010 with 60 months gives
// "201502"). A life of 1 or less gives the acquisition month itself; a null
// date gives an empty text (no end month: the asset is never depreciated).
QString depreciationEndMonth(const QDate& acquisition, int usefulLife);

// The annual rate in percent: 1200 / usefulLife cut (not rounded) to three
// decimals (60 gives 20.000, 36 gives 33.333, 7 gives 171.428), computed in
// whole thousandths so that no binary fraction cuts a digit too many. A life
// of 0 or less is not a fixed asset: the rate is 0.
double annualDepreciationRate(int usefulLife);

}  // namespace chart
