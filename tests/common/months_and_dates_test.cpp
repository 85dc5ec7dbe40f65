/*
 * Month keys are six-character YYYYMM strings. The tests cover stepping across years, validity,
 * conversion from dates and from typed MM/YYYY text, and dates in DD/MM/YYYY and ISO form. Bad
 * input gives an empty result or throws AppError, depending on the function.
 */
#include "common/dates.h"
#include "common/errors.h"
#include "common/month.h"

#include <gtest/gtest.h>

TEST(MonthKey, StepsAcrossYears)
{
    EXPECT_EQ(previousMonth("200501"), "200412");
    EXPECT_EQ(previousMonth("200512"), "200511");
    EXPECT_EQ(nextMonth("200412"), "200501");
    // March 2010 plus 59 months is 4 years and 11 months later, so February 2015. Minus 15 months
    // gives December 2008.
    EXPECT_EQ(addMonths("201003", 59), "201502");
    EXPECT_EQ(addMonths("201003", -15), "200812");
    // Year 0000 is not a valid key, so there is no month before January of year 1, and stepping
    // there throws.
    EXPECT_THROW(previousMonth("000101"), AppError);
    EXPECT_THROW(nextMonth("200513"), AppError);
}

TEST(MonthKey, Validity)
{
    EXPECT_TRUE(isValidMonthKey("200501"));
    for (const char* key : {"200500", "200513", "20051", "2005011", "2005a1", "000001", "", " 20051"})
        EXPECT_FALSE(isValidMonthKey(QString::fromLatin1(key))) << key;
    // The year is padded to four digits.
    EXPECT_EQ(makeMonthKey(987, 3), "098703");
    EXPECT_THROW(makeMonthKey(2005, 13), AppError);
}

TEST(MonthKey, FromDatesAndTypedText)
{
    EXPECT_EQ(monthKeyOf(QDate(2005, 1, 31)), "200501");
    EXPECT_THROW(monthKeyOf(QDate()), AppError);
    EXPECT_EQ(monthKeyFromTyped("03/2005"), QStringLiteral("200503"));
    EXPECT_EQ(typedFromMonthKey("200503"), "03/2005");
    // Typed text must be exactly two digits for the month, a slash and four digits for the year,
    // with no spaces.
    for (const char* typed : {"13/2025", "00/2025", "3/2025", "03/25", "03-2025", "  /    ", "", "03/2025 "})
        EXPECT_FALSE(monthKeyFromTyped(QString::fromLatin1(typed))) << typed;
    EXPECT_EQ(firstDayOfMonthKey("200402"), QDate(2004, 2, 1));
    // The last day follows leap years: 29 in 2004, 28 in 2005.
    EXPECT_EQ(lastDayOfMonthKey("200402"), QDate(2004, 2, 29));
    EXPECT_EQ(lastDayOfMonthKey("200502"), QDate(2005, 2, 28));
}

TEST(Dates, FormatAndParse)
{
    EXPECT_EQ(formatDate(QDate(2005, 1, 31)), "31/01/2005");
    EXPECT_EQ(formatDate(QDate()), "");
    EXPECT_EQ(formatDayMonth(QDate(2005, 3, 7)), "07/03");
    EXPECT_EQ(formatDateShortYear(QDate(2005, 3, 7)), "07/03/05");

    // Parsing accepts one-digit days and months and spaces around the text, but needs a four-digit
    // year and a real calendar date.
    EXPECT_EQ(parseDate("29/02/2024"), QDate(2024, 2, 29));
    EXPECT_EQ(parseDate("1/2/2005"), QDate(2005, 2, 1));
    EXPECT_EQ(parseDate(" 31/12/2005 "), QDate(2005, 12, 31));
    for (const char* text : {"31/02/2025", "29/02/2025", "32/01/2005", "00/01/2005", "01/13/2005", "01/02/05",
                             "01/02/02005", "01-02-2005", "aa/bb/cccc", "01/01/2005x", "", "  /  /    "})
        EXPECT_FALSE(parseDate(QString::fromLatin1(text))) << text;

    EXPECT_EQ(dayOf(QDate(2005, 3, 7)), 7);
    EXPECT_EQ(monthOf(QDate(2005, 3, 7)), 3);
    EXPECT_EQ(yearOf(QDate(2005, 3, 7)), 2005);
}

TEST(Dates, IsoStorage)
{
    EXPECT_EQ(toIsoDate(QDate(2005, 3, 7)), "2005-03-07");
    // An invalid date maps to a null string and back. ISO text that is malformed or names an
    // impossible date throws instead.
    EXPECT_TRUE(toIsoDate(QDate()).isNull());
    EXPECT_EQ(fromIsoDate("2005-03-07"), QDate(2005, 3, 7));
    EXPECT_TRUE(fromIsoDate("").isNull());
    EXPECT_THROW(fromIsoDate("2005-02-30"), AppError);
    EXPECT_THROW(fromIsoDate("07/03/2005"), AppError);
}
