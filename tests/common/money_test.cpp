/*
 * Tests Money, an amount held as a qint64 count of units at four decimals, so 0.1 is 1000 units.
 * Static assertions rule out implicit conversion to or from double and qint64, and rule out
 * operator* with a double; scaling by a double goes through multipliedBy with a named Rounding.
 * The tests cover rounding from doubles, parsing, rounding to cents, division, and AppError on
 * overflow or on a value that is no amount.
 */
#include "common/errors.h"
#include "common/money.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <type_traits>

namespace {

Money units(qint64 value)
{
    return Money::fromUnits(value);
}

}  // namespace

// Only named factories such as fromUnits, fromDouble or fromWhole build a Money.
static_assert(!std::is_convertible_v<double, Money>);
static_assert(!std::is_constructible_v<Money, double>);
static_assert(!std::is_convertible_v<Money, double>);
static_assert(!std::is_convertible_v<qint64, Money>);
// The concepts check whether m * 3 and m * 0.5 compile: Money must accept the integer and refuse
// the double.
template <typename T>
concept MultipliesByInteger = requires(T m)
{
    m * 3;
};
template <typename T>
concept MultipliesByDouble = requires(T m)
{
    m * 0.5;
};
static_assert(MultipliesByInteger<Money>);
static_assert(!MultipliesByDouble<Money>);

TEST(Money, ManyAdditionsOfOneTenthAreExact)
{
    // 0.1 is exactly 1000 units, so 100000 additions give exactly 10000 whole with no drift.
    // Subtracting them all returns to zero.
    const Money tenth = Money::fromDouble(0.1);
    Money sum;
    for (int i = 0; i < 100000; ++i)
        sum += tenth;
    EXPECT_EQ(sum, Money::fromWhole(10000));
    for (int i = 0; i < 100000; ++i)
        sum -= tenth;
    EXPECT_TRUE(sum.isZero());
}

TEST(Money, FromDoubleRoundsTheDecimalMeaningHalfToEven)
{
    const struct {
        double value;
        qint64 units;
    } cases[] = {
        {0.00005, 0},  // half, to even
        {0.00015, 2},  // half, to even (up)
        {0.00025, 2},  // half, to even (down)
        {-0.00005, 0},
        {-0.00015, -2},
        {0.000051, 1},  // just above half
        {1234.56785, 12345678},
        {1234.56775, 12345678},
        {99.99995, 1000000},  // carries into the whole part
        {0.1, 1000},
        {2.675, 26750},
        {0.1 + 0.2, 3000},  // 0.30000000000000004
        {1e-10, 0},
        {-1234567.8912, -12345678912},
        {123456789012.3456, 1234567890123456},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Money::fromDouble(c.value).units(), c.units) << c.value;
}

TEST(Money, FromDoubleRefusesWhatIsNoAmount)
{
    // NaN, infinity and 1e30, whose unit count would not fit in qint64, all throw.
    EXPECT_THROW(Money::fromDouble(std::nan("")), AppError);
    EXPECT_THROW(Money::fromDouble(std::numeric_limits<double>::infinity()), AppError);
    EXPECT_THROW(Money::fromDouble(1e30), AppError);
}

TEST(Money, StoredDoubleReadsBackTheSameAmount)
{
    // Up to 9007199254740991 (2^53 - 1), every integer has an exact double, so the unit count
    // survives a round trip through double.
    for (const qint64 value :
         {qint64(0), qint64(1), qint64(-1), qint64(123456789), qint64(-98765432101234), qint64(9007199254740991)})
        EXPECT_EQ(Money::fromDouble(units(value).toDouble()), units(value)) << value;
}

TEST(Money, CentsRounding)
{
    // A cent is 100 units. Truncation goes toward zero, and half a cent rounds away from zero in
    // both signs.
    EXPECT_EQ(units(12399).truncatedToCents(), units(12300));
    EXPECT_EQ(units(-12399).truncatedToCents(), units(-12300));
    EXPECT_EQ(units(12350).roundedHalfAwayToCents(), units(12400));
    EXPECT_EQ(units(-12350).roundedHalfAwayToCents(), units(-12400));
    EXPECT_EQ(units(12349).roundedHalfAwayToCents(), units(12300));
    EXPECT_EQ(Money::fromCents(-1234), units(-123400));
}

TEST(Money, Parse)
{
    const struct {
        const char* text;
        qint64 units;
    } valid[] = {
        {"1.234,56", 12345600},     {"-1234,5", -12345000}, {"1234.56", 12345600},  // a '.' not followed by three digits is a decimal point
        {"1.234", 12340000},  // '.' and exactly three digits: thousands
        {"1.234.567", 12345670000}, {"1.2345", 12345},      {"0,5", 5000},         {",5", 5000}, {".5", 5000},
        {" +10 ", 100000},          {"0001,0001", 10001},   {"-0,00", 0},
    };
    // Comma is the decimal sign, and at most four decimals are allowed. A dot is a thousands
    // separator only before exactly three digits: "1.2345" means 1.2345, so 12345 units.
    for (const auto& c : valid) {
        const std::optional<Money> parsed = Money::parse(QString::fromUtf8(c.text));
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(parsed->units(), c.units) << c.text;
    }
    // Mixed or badly placed separators, more than four decimals, inner spaces, exponents and a
    // value too large for qint64 all give no value.
    for (const char* text : {"", " ", "-", "1,2,3", "1.23,4", "12.34,5", "1,23456", "1.23456,7", "abc", "1 234", "5.",
                             "5,", "1..2", "1.2.3", "--1", "1e5", "999999999999999999"})
        EXPECT_FALSE(Money::parse(QString::fromUtf8(text))) << text;
}

TEST(Money, MultiplyWithNamedRounding)
{
    const Money hundred = Money::fromWhole(100);
    // 100 * 0.29 is 28.999999999999996 in binary; the decimal factor gives 29.
    EXPECT_EQ(hundred.multipliedBy(0.29, Rounding::TruncateToCents), Money::fromWhole(29));
    // 1 unit × 0.5 is 0.5, which rounds to even 0. 3 × 0.5 is 1.5, which rounds to 2, or truncates
    // to 1.
    EXPECT_EQ(units(1).multipliedBy(0.5, Rounding::HalfEvenToUnits), units(0));
    EXPECT_EQ(units(3).multipliedBy(0.5, Rounding::HalfEvenToUnits), units(2));
    EXPECT_EQ(units(3).multipliedBy(0.5, Rounding::TruncateToUnits), units(1));
    // One cent (100 units) × 0.5 is half a cent, which rounds away from zero to a whole cent. ×
    // -0.49 is 49 units, which rounds to 0.
    EXPECT_EQ(units(100).multipliedBy(0.5, Rounding::HalfAwayToCents), units(100));
    EXPECT_EQ(units(-100).multipliedBy(0.5, Rounding::HalfAwayToCents), units(-100));
    EXPECT_EQ(units(100).multipliedBy(-0.49, Rounding::HalfAwayToCents), units(0));
    EXPECT_EQ(Money::fromWhole(3) * 4, Money::fromWhole(12));
    EXPECT_EQ(-2 * Money::fromWhole(3), Money::fromWhole(-6));

    // A monthly share cut to cents: 1000.00 at 20 % a year is 16.66 a month.
    const Money monthly =
        Money::fromWhole(1000).multipliedBy(20, Rounding::TruncateToUnits).dividedBy(1200, Rounding::TruncateToCents);
    EXPECT_EQ(monthly, Money::fromCents(1666));
}

TEST(Money, Divide)
{
    // 10 / 3 truncates to 3.33. 5 cents / 2 is 2.5 cents, which rounds away to 3, or -3 when the
    // divisor is negative. 5 / 2 units is 2.5, rounding to even 2, and 7 / 2 is 3.5, rounding to
    // 4.
    EXPECT_EQ(Money::fromWhole(10).dividedBy(3, Rounding::TruncateToCents), Money::fromCents(333));
    EXPECT_EQ(Money::fromCents(5).dividedBy(2, Rounding::HalfAwayToCents), Money::fromCents(3));
    EXPECT_EQ(Money::fromCents(5).dividedBy(-2, Rounding::HalfAwayToCents), Money::fromCents(-3));
    EXPECT_EQ(units(5).dividedBy(2, Rounding::HalfEvenToUnits), units(2));
    EXPECT_EQ(units(7).dividedBy(2, Rounding::HalfEvenToUnits), units(4));
    EXPECT_THROW(units(1).dividedBy(0, Rounding::TruncateToUnits), AppError);
}

TEST(Money, SignsComparisonsAndOverflow)
{
    EXPECT_EQ(units(-5).abs(), units(5));
    EXPECT_TRUE(units(-1).isNegative());
    EXPECT_FALSE(units(0).isNegative());
    EXPECT_LT(units(-1), units(0));
    EXPECT_EQ(-units(7), units(-7));
    EXPECT_EQ(units(-12345678).toString(), QStringLiteral("-1234.5678"));
    EXPECT_EQ(units(5).toString(), QStringLiteral("0.0005"));
    // max + 1 overflows upward, -max - 2 goes below the qint64 minimum, and max × 2 overflows.
    // Each throws AppError.
    const Money largest = units(std::numeric_limits<qint64>::max());
    EXPECT_THROW(largest + units(1), AppError);
    EXPECT_THROW(-largest - units(2), AppError);
    EXPECT_THROW(largest * 2, AppError);
}
