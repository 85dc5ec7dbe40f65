/*
 * Tests the Windows-1252 conversion, month names and small text helpers. Letters and every byte
 * value must survive a round trip, and characters outside the code page become one '?' each.
 */
#include "common/cp1252.h"
#include "common/month_names.h"
#include "common/text_helpers.h"

#include <gtest/gtest.h>

TEST(Cp1252, PortugueseLettersAndPunctuationRoundTrip)
{
    const QString text = QStringLiteral("ÇÃÉçãé€–");
    const QByteArray bytes = toCp1252(text);
    EXPECT_EQ(bytes, QByteArray("\xC7\xC3\xC9\xE7\xE3\xE9\x80\x96"));
    EXPECT_EQ(fromCp1252(bytes), text);
    EXPECT_TRUE(fitsCp1252(text));
}

TEST(Cp1252, EveryByteRoundTrips)
{
    QByteArray all;
    for (int byte = 0; byte < 256; ++byte)
        all.append(char(byte));
    // Converting all 256 byte values to text and back yields the same bytes, so no byte is lost on
    // the way.
    EXPECT_EQ(toCp1252(fromCp1252(all)), all);
    EXPECT_EQ(fromCp1252("\x93\x94\x99"), QStringLiteral("“”™"));
}

TEST(Cp1252, CharactersOutsideBecomeOneQuestionMarkEach)
{
    const QString text = QStringLiteral("a日b😀c\u0080");
    EXPECT_EQ(toCp1252(text), QByteArray("a?b?c?"));
    EXPECT_FALSE(fitsCp1252(text));
    EXPECT_FALSE(fitsCp1252(QStringLiteral("😀")));
}

TEST(MonthNames, PaddedToNineAndCut)
{
    const struct {
        int month;
        int length;
        const char* expected;
    } cases[] = {
        {3, 3, "MAR"},       {2, 12, "FEVEREIRO"}, {5, 12, "MAIO     "}, {1, 9, "JANEIRO  "}, {12, 3, "DEZ"},
        {9, 9, "SETEMBRO "}, {0, 3, ""},           {13, 3, ""},          {3, 0, ""},
    };
    // Names are padded with spaces to nine characters, then cut to length. For example, {5, 12}
    // gives "MAIO" plus five spaces, not twelve characters. Month 0, month 13 and length 0 each
    // give an empty string.
    for (const auto& c : cases)
        EXPECT_EQ(monthName(c.month, c.length), QString::fromLatin1(c.expected)) << c.month << "," << c.length;
}

TEST(TextHelpers, RemoveCharAndSubstringPosition)
{
    EXPECT_EQ(removeChar("1.234.567,89", '.'), "1234567,89");
    EXPECT_EQ(removeChar(" 12 3 ", ' '), "123");
    // substringPosition counts from 1 and returns 0 when the needle is not found. An empty needle
    // gives 1.
    EXPECT_EQ(substringPosition("Epson LX on LPT1", " on "), 9);
    EXPECT_EQ(substringPosition("on", "on"), 1);
    EXPECT_EQ(substringPosition("Epson LX", " on "), 0);
    EXPECT_EQ(substringPosition("on", " on "), 0);
    EXPECT_EQ(substringPosition("abc", ""), 1);
    EXPECT_EQ(normalizedLineBreaks("a\rb\r\nc\nd"), "a\nb\nc\nd");
}
