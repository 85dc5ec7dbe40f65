/*
 * Splits a double into sign, digit text and power of ten by having std::to_chars write scientific
 * text and reading that text back, either in the shortest round-trip form or with a chosen count
 * of significant digits. divideRounded and powerOfTen give the Int128 arithmetic that callers use
 * to scale those digits exactly.
 */
#include "common/decimal_digits.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace {

// Reads the scientific text "-d.ddde+XX" written by std::to_chars.
DecimalDigits fromScientificText(const char* begin, const char* end)
{
    DecimalDigits result;
    const char* p = begin;
    if (p != end && *p == '-') {
        result.negative = true;
        ++p;
    }
    std::string digits;
    int fractionDigits = 0;
    bool afterPoint = false;
    for (; p != end && *p != 'e'; ++p) {
        if (*p == '.') {
            afterPoint = true;
            continue;
        }
        digits.push_back(*p);
        if (afterPoint)
            ++fractionDigits;
    }
    int exponent = 0;
    if (p != end) {
        ++p;  // 'e'
        if (p != end && *p == '+')
            ++p;
        std::from_chars(p, end, exponent);
    }
    // The exponent now applies to the digits with the point removed: "1.2345e+03" gives digits
    // "12345" and exponent 3 - 4 = -1.
    exponent -= fractionDigits;
    // Trailing zeros move into the exponent: "1.50e+00" gives "150", -2, then "15", -1. A lone "0"
    // is kept for the zero test below.
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
        ++exponent;
    }
    const auto firstNonZero = digits.find_first_not_of('0');
    if (firstNonZero == std::string::npos)
        return DecimalDigits{};
    result.digits = digits.substr(firstNonZero);
    result.exponent = exponent;
    return result;
}

}  // namespace

DecimalDigits shortestDecimalDigits(double value)
{
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    // to_chars writes "inf" and "nan" without reporting an error, so the finiteness test is what
    // rejects them.
    if (ec != std::errc() || !std::isfinite(value))
        throw std::invalid_argument("shortestDecimalDigits: value is not finite");
    return fromScientificText(buffer, end);
}

DecimalDigits significantDecimalDigits(double value, int significant)
{
    char buffer[64];
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, significant - 1);
    if (ec != std::errc() || !std::isfinite(value))
        throw std::invalid_argument("significantDecimalDigits: value is not finite");
    return fromScientificText(buffer, end);
}

Int128 divideRounded(Int128 num, Int128 den, QuotientRounding rounding)
{
    Int128 quotient = num / den;
    const Int128 remainder = num % den;
    if (remainder == 0 || rounding == QuotientRounding::TowardZero)
        return quotient;
    // C++ division truncates toward zero and the remainder takes num's sign, so the doubled
    // remainder's magnitude against den picks the side: 7/2 gives 3 rest 1 and 2 == den, a tie, so
    // 3 (odd) becomes 4 under HalfToEven, while 5/2 stays 2.
    const Int128 twiceRemainder = remainder < 0 ? -2 * remainder : 2 * remainder;
    const bool up = twiceRemainder > den ||
                    (twiceRemainder == den && (rounding == QuotientRounding::HalfAwayFromZero || quotient % 2 != 0));
    if (up)
        quotient += num < 0 ? -1 : 1;
    return quotient;
}

Int128 powerOfTen(int n)
{
    Int128 result = 1;
    for (int i = 0; i < n; ++i)
        result *= 10;
    return result;
}
