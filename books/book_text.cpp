/*
 * Text helpers shared by the books: fixed-width amounts with separators, zero-padded numbers, and
 * the parsing of typed dates and months, which raises db::EngineError on text it cannot read.
 */
#include "books/book_text.h"

#include "common/dates.h"
#include "common/month.h"
#include "common/text_format.h"
#include "database/engine_error.h"

namespace books {

QString amount17(Money amount)
{
    // The report lines print an amount or two each: built in place rather
    // than through the general formatter. Cents rounded half away from
    // zero; no sign when the cents are zero.
    qint64 units = amount.units();
    const bool negative = units < 0;
    // The magnitude is computed in unsigned arithmetic, so even the most negative unit count has a
    // representable absolute value.
    const quint64 magnitude = negative ? quint64(0) - quint64(units) : quint64(units);
    // Half a cent or more rounds the magnitude up. Because the sign is applied afterwards,
    // negative amounts round away from zero as well.
    const quint64 cents = (magnitude + quint64(Money::UnitsPerCent / 2)) / quint64(Money::UnitsPerCent);
    char text[40];
    int at = int(sizeof text);
    quint64 rest = cents;
    text[--at] = char('0' + rest % 10);
    rest /= 10;
    text[--at] = char('0' + rest % 10);
    rest /= 10;
    text[--at] = ',';
    int digits = 0;
    // Digits are written right to left, with a '.' placed before every third one. For example,
    // 123456789 cents becomes "1.234.567,89".
    do {
        if (digits > 0 && digits % 3 == 0)
            text[--at] = '.';
        text[--at] = char('0' + rest % 10);
        rest /= 10;
        ++digits;
    } while (rest > 0);
    // A negative amount that rounds to zero cents prints as "0,00" with no minus sign.
    if (negative && cents > 0)
        text[--at] = '-';
    const int length = int(sizeof text) - at;
    // The text is right-aligned in 17 columns; a longer text is returned whole, never cut.
    QString result(std::max(17, length), QLatin1Char(' '));
    QChar* out = result.data() + (result.size() - length);
    for (int i = 0; i < length; ++i)
        out[i] = QLatin1Char(text[at + i]);
    return result;
}

QString zeroPadded(qint64 value, int digits)
{
    // The sign goes in front of the padding and is not counted in the digits, so zeroPadded(-42,
    // 4) gives "-0042".
    const QString number = QString::number(value < 0 ? -value : value).rightJustified(digits, QLatin1Char('0'));
    return value < 0 ? QLatin1Char('-') + number : number;
}

QDate typedDate(const QString& typed)
{
    const std::optional<QDate> date = parseDate(typed);
    if (!date)
        throw db::EngineError(db::engine_text::notAValidDate(typed));
    return *date;
}

QString typedMonth(const QString& typed)
{
    const std::optional<QString> key = monthKeyFromTyped(typed.trimmed());
    if (!key)
        throw db::EngineError(db::engine_text::notAValidDate(typed));
    return *key;
}

}  // namespace books
