#pragma once

#include <QString>
#include <QtGlobal>

#include <compare>
#include <concepts>
#include <iosfwd>
#include <optional>

// How a computed amount is brought back to a whole number of the named step.
enum class Rounding {
    TruncateToCents,  // toward zero, to whole cents
    HalfAwayToCents,  // nearest cent, halves away from zero
    TruncateToUnits,  // toward zero, to whole ten-thousandths
    HalfEvenToUnits,  // nearest ten-thousandth, halves to even
};

// An amount of money: a 64-bit count of ten-thousandths (four decimals).
// Sums are exact; every conversion from or to a floating value and every
// loss of decimals is named at the call site. Overflow throws AppError.
class Money {
public:
    static constexpr qint64 UnitsPerWhole = 10000;
    static constexpr qint64 UnitsPerCent = 100;

    constexpr Money() = default;

    static constexpr Money fromUnits(qint64 units) { return Money(units); }
    static Money fromCents(qint64 cents);
    static Money fromWhole(qint64 whole);

    // The nearest ten-thousandth to the decimal meaning of the value (its
    // shortest round-trip text, so a stored 0.00005 is read as exactly half a
    // unit), halves to even. This is how amounts stored as REAL are read.
    // NaN, infinities and values out of range throw AppError.
    static Money fromDouble(double value);

    // Typed text in the Brazilian way: "1.234,56", "-1234,5", "+10".
    // With a ',' the ',' is the decimal separator and '.' separates groups
    // of three digits. Without a ',' a '.' followed by exactly three digits
    // (and all further groups of three) is a thousands separator ("1.234" is
    // one thousand two hundred thirty-four, "1.234.567" likewise), any other
    // single '.' is a decimal point ("1234.56", "0.5", "1.2345").
    // Blanks around the text are ignored. More than four decimals, a
    // misplaced separator, any other character or an amount out of range
    // give nullopt.
    static std::optional<Money> parse(const QString& text);

    constexpr qint64 units() const { return units_; }

    // units / 10000 as the nearest double (exact for every amount up to
    // 2^53 units), for storing in a REAL field.
    double toDouble() const;

    Money truncatedToCents() const;        // toward zero
    Money roundedHalfAwayToCents() const;  // nearest cent, halves away from zero

    Money abs() const;
    constexpr bool isZero() const { return units_ == 0; }
    constexpr bool isNegative() const { return units_ < 0; }
    constexpr bool isPositive() const { return units_ > 0; }

    Money operator-() const;
    Money operator+(Money other) const;
    Money operator-(Money other) const;
    Money& operator+=(Money other);
    Money& operator-=(Money other);
    template <std::integral T>
    Money operator*(T factor) const
    {
        return timesInteger(static_cast<qint64>(factor));
    }
    // A fractional factor needs a named rounding: use multipliedBy.
    template <std::floating_point T>
    Money operator*(T factor) const = delete;

    // The exact product with the decimal meaning of the factor (its shortest
    // round-trip text), rounded as asked.
    Money multipliedBy(double factor, Rounding rounding) const;
    // The exact quotient, rounded as asked. A zero divisor throws AppError.
    Money dividedBy(qint64 divisor, Rounding rounding) const;

    constexpr auto operator<=>(const Money&) const = default;

    // Plain text with a '.' and four decimals ("-1234.5600"), for logs and
    // test output; shown amounts go through text_format.h.
    QString toString() const;

private:
    constexpr explicit Money(qint64 units) : units_(units) {}
    Money timesInteger(qint64 factor) const;
    qint64 units_ = 0;
};

template <std::integral T>
Money operator*(T factor, Money money)
{
    return money * factor;
}

// Lets test failures print amounts.
void PrintTo(const Money& money, std::ostream* out);
