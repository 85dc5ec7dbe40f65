/*
 * Money keeps a qint64 count of ten-thousandths. Each result is first computed in Int128 or with
 * overflow builtins and is narrowed only after a range check that throws AppError. Doubles enter
 * either through a quick rounding of value * 10^4 or through their shortest decimal digits, which
 * scaledRounded scales with the rounding stepOf picks. parse turns typed Brazilian text into units
 * with plain integer arithmetic.
 */
#include "common/money.h"

#include "common/decimal_digits.h"
#include "common/errors.h"

#include <cmath>
#include <limits>
#include <ostream>

namespace {

constexpr int UnitDecimals = 4;

[[noreturn]] void throwOutOfRange()
{
    throw AppError(QStringLiteral("Valor fora da faixa permitida"));
}

qint64 checkedUnits(Int128 units)
{
    // Any value outside qint64 throws rather than wrapping.
    if (units > std::numeric_limits<qint64>::max() || units < std::numeric_limits<qint64>::min())
        throwOutOfRange();
    return static_cast<qint64>(units);
}

Int128 digitsValue(const std::string& digits)
{
    // Expects digit characters only and checks nothing; callers bound the length (17 digits in
    // fromDouble, 15 + 4 in parse) so the value fits Int128.
    Int128 value = 0;
    for (char c : digits)
        value = value * 10 + (c - '0');
    return value;
}

// num * 10^scale as a whole number of qint64 range, rounded as asked when
// scale < 0. |num| must stay below 10^36.
Int128 scaledRounded(Int128 num, int scale, QuotientRounding rounding)
{
    if (scale < 0)
        return -scale > 37 ? 0 : divideRounded(num, powerOfTen(-scale), rounding);
    if (num == 0)
        return 0;
    const Int128 magnitude = num < 0 ? -num : num;
    // 10^19 already exceeds qint64, so a nonzero num with scale above 18 always overflows;
    // otherwise comparing with max / 10^scale finds overflow before the multiplication.
    if (scale > 18 || magnitude > std::numeric_limits<qint64>::max() / powerOfTen(scale))
        throwOutOfRange();
    return num * powerOfTen(scale);
}

struct RoundingStep {
    qint64 step;
    QuotientRounding rounding;
};

RoundingStep stepOf(Rounding rounding)
{
    switch (rounding) {
    case Rounding::TruncateToCents:
        return {Money::UnitsPerCent, QuotientRounding::TowardZero};
    case Rounding::HalfAwayToCents:
        return {Money::UnitsPerCent, QuotientRounding::HalfAwayFromZero};
    case Rounding::TruncateToUnits:
        return {1, QuotientRounding::TowardZero};
    case Rounding::HalfEvenToUnits:
        return {1, QuotientRounding::HalfToEven};
    }
    // Reached only for a value outside the enumerators.
    return {1, QuotientRounding::HalfToEven};
}

DecimalDigits finiteDigits(double value)
{
    // Throws the program's own AppError for NaN and infinities instead of shortestDecimalDigits'
    // std::invalid_argument.
    if (!std::isfinite(value))
        throwOutOfRange();
    return shortestDecimalDigits(value);
}

bool isDigitText(const QString& text)
{
    // Empty text passes; callers test emptiness themselves.
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// "1.234.567": groups of three after a first group of one to three digits.
bool isGroupedInteger(const QString& text)
{
    // "1.234" splits into "1" and "234" and passes; "12.34" fails on the two-digit group; text
    // with no '.' is one group and passes only with one to three digits.
    const QStringList groups = text.split(QLatin1Char('.'));
    for (qsizetype i = 0; i < groups.size(); ++i) {
        const bool sizeFits = i == 0 ? !groups[i].isEmpty() && groups[i].size() <= 3 : groups[i].size() == 3;
        if (!sizeFits || !isDigitText(groups[i]))
            return false;
    }
    return true;
}

}  // namespace

Money Money::fromCents(qint64 cents)
{
    // Multiplied in Int128 so an overflowing product is caught instead of wrapping.
    return Money(checkedUnits(Int128(cents) * UnitsPerCent));
}

Money Money::fromWhole(qint64 whole)
{
    return Money(checkedUnits(Int128(whole) * UnitsPerWhole));
}

Money Money::fromDouble(double value)
{
    // Most stored amounts take the short way: below 10^12 units a double's
    // product with 10^4 is within 2^-13 of the product of its decimal
    // reading, so when it is not near a half, rounding it gives the same
    // whole number of units as the decimal reading would.
    const double scaled = value * static_cast<double>(UnitsPerWhole);
    // NaN and infinities fail this test and reach finiteDigits, which throws.
    if (std::fabs(scaled) < 1e12) {
        const double below = std::floor(scaled);
        // Within 1e-3 of a half the scaled double cannot show which side the decimal reading lies
        // on. For 0.00005 the digits "5", exponent -5 go to scaledRounded(5, -1): a tie with 0
        // even, so 0 units; 0.00015 gives 15 / 10, tie with 1 odd, so 2 units.
        if (std::fabs(scaled - below - 0.5) > 1e-3)
            return Money(static_cast<qint64>(scaled - below < 0.5 ? below : below + 1));
    }
    const DecimalDigits d = finiteDigits(value);
    // Keeps digitsValue below 10^17, inside scaledRounded's bound.
    if (d.digits.size() > 17)
        throwOutOfRange();
    // Adding UnitDecimals converts the power of ten of wholes into one of units.
    Int128 units = scaledRounded(digitsValue(d.digits), d.exponent + UnitDecimals, QuotientRounding::HalfToEven);
    return Money(checkedUnits(d.negative ? -units : units));
}

std::optional<Money> Money::parse(const QString& input)
{
    QString text = input.trimmed();
    bool negative = false;
    if (text.startsWith(QLatin1Char('-')) || text.startsWith(QLatin1Char('+'))) {
        negative = text.front() == QLatin1Char('-');
        // At most one sign is taken; "+10" is positive.
        text.remove(0, 1);
    }
    QString integerPart;
    QString fractionPart;
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    if (comma >= 0) {
        integerPart = text.left(comma);
        fractionPart = text.mid(comma + 1);
        // "1,", or letters after the comma, give nullopt; ",5" reads as "0,5".
        if (fractionPart.isEmpty() || !isDigitText(fractionPart))
            return std::nullopt;
        if (integerPart.isEmpty())
            integerPart = QStringLiteral("0");
        if (integerPart.contains(QLatin1Char('.'))) {
            if (!isGroupedInteger(integerPart))
                return std::nullopt;
            integerPart.remove(QLatin1Char('.'));
        }
    } else if (text.contains(QLatin1Char('.')) && isGroupedInteger(text)) {
        integerPart = text;
        integerPart.remove(QLatin1Char('.'));
    } else if (text.count(QLatin1Char('.')) == 1) {
        const qsizetype point = text.indexOf(QLatin1Char('.'));
        integerPart = point == 0 ? QStringLiteral("0") : text.left(point);
        fractionPart = text.mid(point + 1);
        if (fractionPart.isEmpty())
            return std::nullopt;
    } else {
        integerPart = text;
    }
    if (integerPart.isEmpty() || !isDigitText(integerPart) || !isDigitText(fractionPart) ||
        fractionPart.size() > UnitDecimals)
        return std::nullopt;
    // Leading zeros are removed so the 15-digit cap counts significant digits only.
    while (integerPart.size() > 1 && integerPart.front() == QLatin1Char('0'))
        integerPart.remove(0, 1);
    // The cap bounds the Int128 arithmetic; integers of 15 digits can still exceed qint64 once
    // times 10^4, which the range test below catches.
    if (integerPart.size() > 15)
        return std::nullopt;

    Int128 units = digitsValue(integerPart.toStdString()) * UnitsPerWhole;
    // The fraction is padded to four digits: "5" becomes "5000" units, half a whole; an empty
    // fraction becomes 0.
    units += digitsValue(fractionPart.leftJustified(UnitDecimals, QLatin1Char('0')).toStdString());
    if (negative)
        units = -units;
    if (units > std::numeric_limits<qint64>::max() || units < std::numeric_limits<qint64>::min())
        return std::nullopt;
    return Money(static_cast<qint64>(units));
}

double Money::toDouble() const
{
    return static_cast<double>(units_) / static_cast<double>(UnitsPerWhole);
}

Money Money::truncatedToCents() const
{
    // Division truncates toward zero and never grows the magnitude: -12345 units give -12300.
    return Money(units_ / UnitsPerCent * UnitsPerCent);
}

Money Money::roundedHalfAwayToCents() const
{
    // -12350 units give -123 rest -50, a tie, so -124 cents, -12400 units; rounding away can pass
    // the limit, hence the check.
    return Money(checkedUnits(divideRounded(units_, UnitsPerCent, QuotientRounding::HalfAwayFromZero) * UnitsPerCent));
}

Money Money::abs() const
{
    // Goes through unary minus, so the most negative amount throws.
    return units_ < 0 ? -*this : *this;
}

Money Money::operator-() const
{
    // Negating the most negative qint64 overflows, so it is done in Int128 and checked.
    return Money(checkedUnits(-Int128(units_)));
}

Money Money::operator+(Money other) const
{
    qint64 sum = 0;
    // The compiler builtin reports overflow instead of wrapping, and the amount then throws.
    if (__builtin_add_overflow(units_, other.units_, &sum))
        throwOutOfRange();
    return Money(sum);
}

Money Money::operator-(Money other) const
{
    qint64 difference = 0;
    if (__builtin_sub_overflow(units_, other.units_, &difference))
        throwOutOfRange();
    return Money(difference);
}

Money& Money::operator+=(Money other)
{
    // Through operator+, so an overflow throws and leaves *this unchanged.
    return *this = *this + other;
}

Money& Money::operator-=(Money other)
{
    return *this = *this - other;
}

Money Money::timesInteger(qint64 factor) const
{
    // The product of two qint64 values always fits Int128.
    return Money(checkedUnits(Int128(units_) * factor));
}

Money Money::multipliedBy(double factor, Rounding rounding) const
{
    const DecimalDigits d = finiteDigits(factor);
    const auto [step, quotientRounding] = stepOf(rounding);
    // Dividing by 10^2 more turns units into cents, so steps counts whole steps.
    const int stepDecimals = step == UnitsPerCent ? 2 : 0;
    const Int128 product = Int128(units_) * digitsValue(d.digits);
    // 12345 units times 0.5 (digits "5", exponent -1) with HalfAwayToCents: product 61725, scale
    // -3, 61725 / 1000 gives 61 rest 725, over half, so 62 cents, 6200 units.
    Int128 steps = scaledRounded(product, d.exponent - stepDecimals, quotientRounding);
    if (d.negative)
        steps = -steps;
    return Money(checkedUnits(steps * step));
}

Money Money::dividedBy(qint64 divisor, Rounding rounding) const
{
    if (divisor == 0)
        throw AppError(QStringLiteral("Divisão por zero"));
    const auto [step, quotientRounding] = stepOf(rounding);
    Int128 num = units_;
    // den counts units per step, so the quotient is already in steps: 10000 units / 3 to cents
    // gives 10000 / 300, 33 rest 100, so 3300 units.
    Int128 den = Int128(divisor) * step;
    if (den < 0) {
        // Both signs flip so den stays positive, as divideRounded needs.
        num = -num;
        den = -den;
    }
    return Money(checkedUnits(divideRounded(num, den, quotientRounding) * step));
}

QString Money::toString() const
{
    // In Int128 so the magnitude of the most negative amount fits.
    const Int128 magnitude = units_ < 0 ? -Int128(units_) : Int128(units_);
    const auto whole = static_cast<quint64>(magnitude / UnitsPerWhole);
    const auto fraction = static_cast<quint64>(magnitude % UnitsPerWhole);
    return QStringLiteral("%1%2.%3")
        .arg(units_ < 0 ? QStringLiteral("-") : QString())
        .arg(whole)
        .arg(fraction, UnitDecimals, 10, QLatin1Char('0'));
}

void PrintTo(const Money& money, std::ostream* out)
{
    *out << money.toString().toStdString();
}
