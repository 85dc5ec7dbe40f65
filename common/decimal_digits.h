#pragma once

#include <cstdint>
#include <string>

// The decimal digits of a finite double: value = (negative ? -1 : 1) *
// digits * 10^exponent, where digits is a text of decimal digits without
// leading zeros ("0" for zero).
struct DecimalDigits {
    bool negative = false;
    std::string digits = "0";
    int exponent = 0;
};

// The shortest digits that read back as the same double: the value's
// decimal meaning (0.1 gives digits "1", exponent -1).
DecimalDigits shortestDecimalDigits(double value);

// The value correctly rounded to the given count of significant digits,
// trailing zeros removed.
DecimalDigits significantDecimalDigits(double value, int significant);

using Int128 = __int128;

// num / den (den > 0) to a whole number: toward zero, or to the nearest with
// halves away from zero or to even.
enum class QuotientRounding { TowardZero, HalfAwayFromZero, HalfToEven };
Int128 divideRounded(Int128 num, Int128 den, QuotientRounding rounding);

// 10^n for 0 <= n <= 37 (the divisor of divideRounded stays below 10^38).
Int128 powerOfTen(int n);
