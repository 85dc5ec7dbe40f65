#pragma once

#include "common/money.h"

#include <QChar>
#include <QString>

#include <concepts>
#include <initializer_list>
#include <limits>
#include <span>
#include <type_traits>
#include <variant>

// One argument of textFormat: a whole number, a double, a text or an amount.
class FormatArg {
public:
    using Value = std::variant<qint64, double, QString, Money>;

    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) FormatArg(T value) : value_(toInt64(value)) {}
    FormatArg(double value) : value_(value) {}
    FormatArg(const QString& value) : value_(value) {}
    FormatArg(const char* utf8) : value_(QString::fromUtf8(utf8)) {}
    FormatArg(QChar value) : value_(QString(value)) {}
    FormatArg(Money value) : value_(value) {}

    const Value& value() const { return value_; }

private:
    template <std::integral T>
    static qint64 toInt64(T value)
    {
        if constexpr (std::is_unsigned_v<T> && sizeof(T) >= sizeof(qint64)) {
            if (value > static_cast<T>(std::numeric_limits<qint64>::max()))
                throwTooLarge();
        }
        return static_cast<qint64>(value);
    }
    [[noreturn]] static void throwTooLarge();

    Value value_;
};

// Formats like the report formats of the program, with Brazilian
// separators (thousands '.', decimals ','). A directive is
// "%" ["-"] [width] ["." precision] type, the type one of:
//   d  a whole number; the precision is the minimum count of digits, zeros
//      added in front, the sign not counted ("%6.6d" of -5 is "-000005");
//   s  a text; the precision is the maximum count of characters;
//   n  a number with thousands separators and `precision` decimals
//      (default 2): "%12.2n" of 1234567.891 is "1.234.567,89";
//   f  the same without thousands separators: "1234567,89";
//   %% a percent sign.
// The width is the minimum length, filled with blanks in front, or after
// the text with "-"; a leading 0 in the width is only a digit (no zero
// fill). Letters of the type may be capitals.
// n and f take whole numbers, doubles and Money; d only whole numbers; s
// only texts. Numbers are rounded to the decimals asked with halves away
// from zero: Money from its exact units, a double from its text of 15
// significant digits (so a stored 2.675 gives "2,68"). A result that rounds
// to zero has no sign.
// A bad directive, a missing argument or an argument of the wrong kind throws
// AppError; arguments left over are ignored.
QString textFormat(const QString& format, std::span<const FormatArg> args);
QString textFormat(const QString& format, std::initializer_list<FormatArg> args);

// "1.234,56": thousands separators and the given decimals.
QString formatNumberBr(Money amount, int decimals = 2);
// "1234,56": the given decimals, no thousands separators.
QString formatFixedBr(Money amount, int decimals = 2);

// The side of a balance (debits minus credits): "D" when positive, "C" when
// negative, a blank when zero.
QString balanceMark(Money balance);
// The absolute value as formatNumberBr followed by its mark: "1.500,00D",
// "500,00C", and "0,00 " for zero, so that columns stay aligned.
QString formatBalanceDC(Money balance, int decimals = 2);
