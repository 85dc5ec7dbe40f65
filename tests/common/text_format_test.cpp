/*
 * Checks the printf-like text formatter and the Brazilian number helpers. Most cases come from a
 * table of directive, argument and expected text. %d and %s take whole numbers and texts. %n and
 * %f take money or doubles and use a comma for decimals, and %n also puts dots between thousands.
 * Bad directives, wrong argument types and missing arguments throw AppError. The helpers at the
 * end format amounts in Brazilian style and mark balances as debit or credit.
 */
#include "common/errors.h"
#include "common/text_format.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

// Builds an amount from its smallest units. The cases use four decimal places per unit, so
// units(12345600) is 1234.56 and formats as 1.234,56.
Money units(qint64 value)
{
    return Money::fromUnits(value);
}

// One table row. FormatArg is built here from whole numbers, texts, doubles and Money alike.
struct FormatCase {
    const char* format;
    FormatArg arg;
    const char* expected;
};

}  // namespace

TEST(TextFormat, Table)
{
    // Notable rows: a 0 flag still pads with spaces ("%05d" gives "   42"). A result that rounds
    // to zero loses its minus sign. Doubles round by their decimal value, so 2.675 gives 2,68.
    // units(9999950) rounds to 1000.00 and gains a thousands group.
    const std::vector<FormatCase> cases = {
        // whole numbers: precision is the minimum of digits, the sign apart
        {"%6.6d", 42, "000042"},
        {"%6.6d", -5, "-000005"},
        {"%3.3d", 66, "066"},
        {"%10.10d", 7, "0000000007"},
        {"%2.2d", 123, "123"},
        {"%1.1d", 1, "1"},
        {"%5d", 42, "   42"},
        {"%-5d|", 42, "42   |"},
        {"%05d", 42, "   42"},
        {"%d", std::numeric_limits<qint64>::min(), "-9223372036854775808"},
        {"[%d]", 0, "[0]"},
        // texts: precision is the maximum of characters
        {"%-35.35s|", "CAIXA", "CAIXA                              |"},
        {"%-10.10s", "ABCDEFGHIJKL", "ABCDEFGHIJ"},
        {"%9.9s", "MAR/2005", " MAR/2005"},
        {"%-40s|", "AB", "AB                                      |"},
        {"%-4s|", "ABCDEF", "ABCDEF|"},
        {"%s", "Ação", "Ação"},
        // amounts with thousands separators
        {"%17.2n", units(12345678910), "     1.234.567,89"},
        {"%17.2n", units(-12345000), "        -1.234,50"},
        {"%12.2n", Money(), "        0,00"},
        {"%.2n", units(50), "0,01"},  // half away from zero
        {"%.2n", units(-50), "-0,01"},
        {"%.2n", units(-49), "0,00"},          // rounds to zero: no sign
        {"%.2n", units(9999950), "1.000,00"},  // carries into a new group
        {"%.0n", units(12345000), "1.235"},
        {"%.4n", units(1), "0,0001"},
        {"%.6n", units(1), "0,000100"},
        {"%n", 1234567, "1.234.567,00"},
        {"%14.2n", units(9999999999900), "999.999.999,99"},
        {"%6.2n", 12.345, " 12,35"},  // the double's decimal meaning
        {"%10.2n", -0.001, "      0,00"},
        // fixed, no thousands separators
        {"%17.2f", units(12345678900), "       1234567,89"},
        {"%8.4f", 33.333, " 33,3330"},
        {"%.2f", 2.675, "2,68"},
        {"%.2f", 1e20, "100000000000000000000,00"},
        {"%F", units(-10000), "-1,00"},
        // text around directives
        {"PAG..:%10.10d", 7, "PAG..:0000000007"},
        {"100%% %s", "certo", "100% certo"},
    };
    // The format is streamed on failure to show which row broke.
    for (const FormatCase& c : cases)
        EXPECT_EQ(textFormat(QString::fromUtf8(c.format), {c.arg}), QString::fromUtf8(c.expected)) << c.format;
}

TEST(TextFormat, SeveralArguments)
{
    // Arguments are taken in order, one for each directive. Money::fromWhole(50) is fifty whole
    // units, shown as 50,00 in a width of 8.
    EXPECT_EQ(textFormat("%6.6d-%1.1d %-6s%8.2n", {1234, 1, "HIST", Money::fromWhole(50)}), "001234-1 HIST     50,00");
}

TEST(TextFormat, RefusesBadDirectivesAndArguments)
{
    const std::vector<FormatCase> cases = {
        {"%d", Money::fromWhole(1), ""},
        {"%d", 1.5, ""},
        {"%s", 5, ""},
        {"%n", "texto", ""},
        {"%q", 1, ""},
        {"%5", 1, ""},
        {"%.s", "x", ""},
        {"%.2f", std::numeric_limits<double>::infinity(), ""},
        {"%d %d", 1, ""},
    };
    for (const FormatCase& c : cases)
        EXPECT_THROW(textFormat(QString::fromUtf8(c.format), {c.arg}), AppError) << c.format;
    // Too few arguments also throw: here there are none, and the "%d %d" row above has only one.
    EXPECT_THROW(textFormat("%d", std::span<const FormatArg>()), AppError);
}

TEST(TextFormat, BrazilianNumbersAndBalances)
{
    EXPECT_EQ(formatNumberBr(units(12345600)), "1.234,56");
    EXPECT_EQ(formatNumberBr(units(-12345678), 4), "-1.234,5678");
    EXPECT_EQ(formatFixedBr(units(12345600)), "1234,56");
    // A positive balance ends in D, and a negative one ends in C without its minus sign; zero ends
    // in a space instead.
    EXPECT_EQ(formatBalanceDC(Money::fromWhole(1500)), "1.500,00D");
    EXPECT_EQ(formatBalanceDC(Money::fromWhole(-500)), "500,00C");
    EXPECT_EQ(formatBalanceDC(Money()), "0,00 ");
    // balanceMark looks only at the sign, so the smallest negative amount is already marked C.
    EXPECT_EQ(balanceMark(units(-1)), "C");
}
