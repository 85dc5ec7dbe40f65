/*
 * Table-driven checks of the two depreciation helpers: the annual rate from a useful life in
 * months, and the yyyyMM month in which depreciation ends. Zero, negative and missing inputs are
 * included.
 */
#include "chart/account_depreciation.h"

#include <gtest/gtest.h>

namespace {

TEST(AccountDepreciation, RateIsTwelveHundredOverTheLifeCutToThreeDecimals)
{
    // The rate is 1200 divided by the life, truncated rather than rounded to three decimals.
    // 1200/7 = 171.4285… gives 171.428, and any life of zero or below gives 0.
    const struct {
        int life;
        double rate;
    } cases[] = {{60, 20.0}, {36, 33.333}, {7, 171.428}, {120, 10.0}, {1, 1200.0}, {3, 400.0}, {0, 0.0}, {-5, 0.0}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(chart::annualDepreciationRate(c.life), c.rate) << "life " << c.life;
}

TEST(AccountDepreciation, EndMonthIsTheAcquisitionMonthAdvancedLifeMinusOne)
{
    // The end month is the acquisition month moved forward by life minus one. March 2010 plus 59
    // months is February 2015.
    const struct {
        QDate acquired;
        int life;
        const char* endMonth;
    } cases[] = {
        {QDate(2010, 3, 15), 60, "201502"},
        {QDate(2010, 3, 15), 10, "201012"},  // December stays in the year
        {QDate(2010, 3, 15), 11, "201101"},  // January of the next year
        {QDate(2010, 12, 31), 2, "201101"},
        {QDate(2010, 3, 15), 1, "201003"},
        {QDate(2010, 3, 15), 0, "201003"},  // a life of 0 or 1: the acquisition month
        {QDate(), 60, ""},                  // no date: no end month
    };
    for (const auto& c : cases)
        EXPECT_EQ(chart::depreciationEndMonth(c.acquired, c.life), QString::fromLatin1(c.endMonth))
            << c.acquired.toString().toStdString() << " life " << c.life;
}

}  // namespace
