/*
 * Fills a format text with arguments taken in order. textFormat copies plain characters, turns
 * "%%" into '%', reads each directive with readDirective, sends the next argument to the formatter
 * of its type and pads the field with blanks to the width. Numbers are rounded by formatDecimal on
 * a DecimalDigits (sign, digit text, power-of-ten exponent), working on decimal digits rather than
 * in floating point. Money enters as its units at exponent -4, whole numbers at exponent 0, and
 * doubles through significantDecimalDigits. Every failure goes through throwInvalid, which names
 * the whole format.
 */
#include "common/text_format.h"

#include "common/decimal_digits.h"
#include "common/errors.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// Significant digits a double is written with before it is rounded to the
// decimals asked: enough for any amount, few enough to hide the binary
// representation.
constexpr int DoubleSignificantDigits = 15;

// A width or precision of -1 means it was not given; the type is stored in lower case, so "%N"
// works like "%n".
struct Directive {
    bool leftAlign = false;
    int width = -1;
    int precision = -1;
    QChar type;
};

[[noreturn]] void throwInvalid(const QString& format)
{
    throw AppError(QStringLiteral("Format '%1' invalid or incompatible with argument").arg(format));
}

// Adds one to a text of decimal digits.
void incrementDigits(std::string& digits)
{
    // Carries from the right: trailing nines become zeros, so "199" gives "200" and "99" falls
    // through to the leading insert and gives "100"; an empty text gives "1".
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

// value rounded half away from zero to `decimals` places, '.' between groups
// of thousands when asked and ',' before the decimals.
QString formatDecimal(const DecimalDigits& value, int decimals, bool thousands)
{
    // A negative decimal count is taken as zero.
    decimals = std::max(decimals, 0);
    // The whole number value * 10^decimals, rounded.
    std::string scaled;
    // Example: Money 12.3456 is units 123456 at exponent -4; with 2 decimals the shift is -2, so
    // scaled is "1234", the rounding digit is '5' and the result is "1235", printed "12,35".
    const int shift = value.exponent + decimals;
    if (shift >= 0) {
        scaled = value.digits + std::string(shift, '0');
    } else {
        const auto dropped = static_cast<std::size_t>(-shift);
        const std::size_t size = value.digits.size();
        scaled = dropped < size ? value.digits.substr(0, size - dropped) : std::string();
        // When every digit is dropped, the first digit still rounds: digits "6" at exponent -1
        // with 0 decimals leaves scaled empty, and '6' makes it "1". When more places are dropped
        // than there are digits, nothing rounds up.
        const char roundingDigit = dropped <= size ? value.digits[size - dropped] : '0';
        if (roundingDigit >= '5')
            incrementDigits(scaled);
    }
    // isZero is taken after rounding, so -0.001 at 2 decimals prints "0,00" without a minus sign.
    const auto firstNonZero = scaled.find_first_not_of('0');
    const bool isZero = firstNonZero == std::string::npos;
    scaled = isZero ? std::string() : scaled.substr(firstNonZero);
    // Keeps at least one whole digit: "5" with 2 decimals becomes "005", printed "0,05".
    if (scaled.size() < static_cast<std::size_t>(decimals) + 1)
        scaled.insert(0, decimals + 1 - scaled.size(), '0');

    const std::string whole = scaled.substr(0, scaled.size() - decimals);
    QString text;
    if (value.negative && !isZero)
        text += QLatin1Char('-');
    for (std::size_t i = 0; i < whole.size(); ++i) {
        // A dot goes before each digit that leaves a multiple of three after it: "1234567" gives
        // "1.234.567".
        if (thousands && i > 0 && (whole.size() - i) % 3 == 0)
            text += QLatin1Char('.');
        text += QLatin1Char(whole[i]);
    }
    if (decimals > 0)
        text += QLatin1Char(',') + QString::fromLatin1(scaled.substr(whole.size()));
    return text;
}

DecimalDigits integerDigits(qint64 value)
{
    // Negating in unsigned arithmetic keeps the most negative qint64 from overflowing.
    const quint64 magnitude = value < 0 ? 0 - static_cast<quint64>(value) : static_cast<quint64>(value);
    return {value < 0, std::to_string(magnitude), 0};
}

DecimalDigits moneyDigits(Money amount)
{
    DecimalDigits digits = integerDigits(amount.units());
    digits.exponent = -4;
    return digits;
}

QString formatNumber(const FormatArg& arg, int decimals, bool thousands, const QString& format)
{
    const FormatArg::Value& value = arg.value();
    if (const auto* amount = std::get_if<Money>(&value))
        return formatDecimal(moneyDigits(*amount), decimals, thousands);
    if (const auto* integer = std::get_if<qint64>(&value))
        return formatDecimal(integerDigits(*integer), decimals, thousands);
    if (const auto* real = std::get_if<double>(&value)) {
        if (!std::isfinite(*real))
            throwInvalid(format);
        return formatDecimal(significantDecimalDigits(*real, DoubleSignificantDigits), decimals, thousands);
    }
    // Texts, and any other kind, are refused by n and f.
    throwInvalid(format);
}

QString formatInteger(const FormatArg& arg, int minimumDigits, const QString& format)
{
    const auto* integer = std::get_if<qint64>(&arg.value());
    if (!integer)
        throwInvalid(format);
    const DecimalDigits digits = integerDigits(*integer);
    QString text = QString::fromLatin1(digits.digits);
    // The minimum counts digits only; the sign is added afterwards, so -5 with 6 gives "-000005".
    if (text.size() < minimumDigits)
        text.prepend(QString(minimumDigits - text.size(), QLatin1Char('0')));
    return digits.negative ? QLatin1Char('-') + text : text;
}

QString formatText(const FormatArg& arg, int maximumLength, const QString& format)
{
    const auto* text = std::get_if<QString>(&arg.value());
    if (!text)
        throwInvalid(format);
    // No precision keeps the whole text; otherwise it is cut to that many UTF-16 units.
    return maximumLength >= 0 ? text->left(maximumLength) : *text;
}

// Reads a run of digits at pos, or returns -1 when there is none.
int readNumber(const QString& format, qsizetype& pos)
{
    int number = -1;
    // Only ASCII digits count, since isDigit also accepts other Unicode digits; the 9999 cap keeps
    // the number from overflowing.
    while (pos < format.size() && format[pos].isDigit() && format[pos].unicode() < 128) {
        number = (number < 0 ? 0 : number * 10) + (format[pos].unicode() - '0');
        if (number > 9999)
            throwInvalid(format);
        ++pos;
    }
    return number;
}

Directive readDirective(const QString& format, qsizetype& pos)
{
    Directive directive;
    if (pos < format.size() && format[pos] == QLatin1Char('-')) {
        directive.leftAlign = true;
        ++pos;
    }
    directive.width = readNumber(format, pos);
    if (pos < format.size() && format[pos] == QLatin1Char('.')) {
        ++pos;
        // A '.' with no digits after it is refused.
        directive.precision = readNumber(format, pos);
        if (directive.precision < 0)
            throwInvalid(format);
    }
    // A format that ends after '%', '-' or the width has no type and is refused.
    if (pos >= format.size())
        throwInvalid(format);
    directive.type = format[pos++].toLower();
    return directive;
}

}  // namespace

// Reached from toInt64 for unsigned 64-bit values above the largest qint64.
void FormatArg::throwTooLarge()
{
    throw AppError(QStringLiteral("Valor fora da faixa permitida"));
}

QString textFormat(const QString& format, std::span<const FormatArg> args)
{
    QString result;
    result.reserve(format.size() + 16);
    std::size_t nextArg = 0;
    for (qsizetype pos = 0; pos < format.size();) {
        const QChar c = format[pos++];
        if (c != QLatin1Char('%')) {
            result += c;
            continue;
        }
        // "%%" uses no argument.
        if (pos < format.size() && format[pos] == QLatin1Char('%')) {
            result += QLatin1Char('%');
            ++pos;
            continue;
        }
        const Directive directive = readDirective(format, pos);
        // More directives than arguments throws; arguments left over are never read.
        if (nextArg >= args.size())
            throwInvalid(format);
        const FormatArg& arg = args[nextArg++];
        QString field;
        switch (directive.type.unicode()) {
        case 'd':
            field = formatInteger(arg, directive.precision, format);
            break;
        case 's':
            field = formatText(arg, directive.precision, format);
            break;
        case 'n':
        case 'f':
            // Without a precision, n and f give 2 decimals; only n separates thousands.
            field = formatNumber(arg, directive.precision < 0 ? 2 : directive.precision,
                                 directive.type == QLatin1Char('n'), format);
            break;
        default:
            throwInvalid(format);
        }
        // The width counts the whole field, sign included; a longer field is never cut.
        if (field.size() < directive.width) {
            const QString fill(directive.width - field.size(), QLatin1Char(' '));
            field = directive.leftAlign ? field + fill : fill + field;
        }
        result += field;
    }
    return result;
}

QString textFormat(const QString& format, std::initializer_list<FormatArg> args)
{
    return textFormat(format, std::span<const FormatArg>(args.begin(), args.size()));
}

QString formatNumberBr(Money amount, int decimals)
{
    return formatDecimal(moneyDigits(amount), decimals, true);
}

QString formatFixedBr(Money amount, int decimals)
{
    return formatDecimal(moneyDigits(amount), decimals, false);
}

QString balanceMark(Money balance)
{
    if (balance.isZero())
        return QStringLiteral(" ");
    // A negative balance (more credits than debits) is marked "C".
    return balance.isNegative() ? QStringLiteral("C") : QStringLiteral("D");
}

QString formatBalanceDC(Money balance, int decimals)
{
    return formatNumberBr(balance.abs(), decimals) + balanceMark(balance);
}
