/*
 * Formats, parses and stores QDate values as typed text, report text, eight packed digits and ISO
 * strings. Invalid or null dates give empty text when formatted. Typed dates are checked field by
 * field and then by QDate itself, and stored text that does not parse throws AppError.
 */
#include "common/dates.h"

#include "common/errors.h"

namespace {

QString formatted(const QDate& date, const QString& pattern)
{
    // Any invalid date, null included, gives a null QString instead of formatting.
    return date.isValid() ? date.toString(pattern) : QString();
}

// A field of one to maxDigits decimal digits, or -1.
int digitField(QStringView text, int maxDigits)
{
    // Returns -1 for empty text, text longer than maxDigits, or any non-digit; "07" with maxDigits
    // 2 gives 7.
    if (text.isEmpty() || text.size() > maxDigits)
        return -1;
    int value = 0;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

}  // namespace

QString formatDate(const QDate& date)
{
    return formatted(date, QStringLiteral("dd/MM/yyyy"));
}

QString formatDayMonth(const QDate& date)
{
    return formatted(date, QStringLiteral("dd/MM"));
}

QString formatDateShortYear(const QDate& date)
{
    return formatted(date, QStringLiteral("dd/MM/yy"));
}

std::optional<QDate> parseDate(const QString& text)
{
    const QStringList parts = text.trimmed().split(QLatin1Char('/'));
    // The year part must be exactly four characters, which is what refuses "1/2/05".
    if (parts.size() != 3 || parts[2].size() != 4)
        return std::nullopt;
    const int day = digitField(parts[0], 2);
    const int month = digitField(parts[1], 2);
    const int year = digitField(parts[2], 4);
    // A year of 0 is refused here; day 0 or month 13 pass this check and are caught by QDate
    // below.
    if (day < 0 || month < 0 || year < 1)
        return std::nullopt;
    // "1/2/2005" becomes QDate(2005, 2, 1); "31/02/2025" builds an invalid date and yields no
    // value.
    const QDate date(year, month, day);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

int dayOf(const QDate& date)
{
    return date.day();
}

int monthOf(const QDate& date)
{
    return date.month();
}

int yearOf(const QDate& date)
{
    return date.year();
}

bool writeDateDigits(const QDate& date, char* out)
{
    int year = 0;
    int month = 0;
    int day = 0;
    date.getDate(&year, &month, &day);
    // The check comes before any write, so a refused date leaves out untouched; out needs room for
    // eight chars and gets no terminator.
    if (!date.isValid() || year < 1 || year > 9999)
        return false;
    // The year is written from the right: 2005 puts '5' in out[3], '0' in out[2], '0' in out[1]
    // and '2' in out[0].
    for (int i = 3; i >= 0; --i, year /= 10)
        out[i] = char('0' + year % 10);
    out[4] = char('0' + month / 10);
    out[5] = char('0' + month % 10);
    out[6] = char('0' + day / 10);
    out[7] = char('0' + day % 10);
    return true;
}

QString toIsoDate(const QDate& date)
{
    return formatted(date, QStringLiteral("yyyy-MM-dd"));
}

QDate fromIsoDate(const QString& text)
{
    // Empty text is the stored form of a null date and returns one without parsing.
    if (text.isEmpty())
        return {};
    const QDate date = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    // The error message quotes the text that failed to parse.
    if (!date.isValid())
        throw AppError(QStringLiteral("Data inválida: \"%1\"").arg(text));
    return date;
}
