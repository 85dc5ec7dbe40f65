/*
 * Keeps months as "YYYYMM" text keys. The functions that take a key pass it through requireValid,
 * which throws AppError, before reading year or month. Month arithmetic goes through a count of
 * months and back through makeMonthKey, which validates again; conversions reach the typed
 * "MM/YYYY" form and the first and last QDate of the month.
 */
#include "common/month.h"

#include "common/dates.h"
#include "common/errors.h"

namespace {

void requireValid(const QString& key)
{
    if (!isValidMonthKey(key))
        throw AppError(QStringLiteral("Mês inválido: \"%1\"").arg(key));
}

bool allDigits(QStringView text)
{
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    // Empty text is not digits here.
    return !text.isEmpty();
}

}  // namespace

bool isValidMonthKey(const QString& key)
{
    if (key.size() != 6 || !allDigits(key))
        return false;
    const int year = QStringView(key).left(4).toInt();
    const int month = QStringView(key).mid(4).toInt();
    // Rejects year 0000 and months 00 and 13 to 99.
    return year >= 1 && month >= 1 && month <= 12;
}

QString makeMonthKey(int year, int month)
{
    // The field width only pads, so a year above 9999 gives more than six characters and
    // requireValid throws; so does year 0.
    const QString key = QStringLiteral("%1%2").arg(year, 4, 10, QLatin1Char('0')).arg(month, 2, 10, QLatin1Char('0'));
    requireValid(key);
    return key;
}

QString monthKeyOf(const QDate& date)
{
    if (!date.isValid())
        throw AppError(QStringLiteral("Data inválida"));
    // From the date's digits: imports and postings take the month of every line.
    char digits[8];
    // Only the first six of the eight characters become the key; when writeDateDigits fails, the
    // key is built from year and month.
    if (!writeDateDigits(date, digits))
        return makeMonthKey(date.year(), date.month());
    return QString::fromLatin1(digits, 6);
}

int yearOfMonthKey(const QString& key)
{
    requireValid(key);
    return QStringView(key).left(4).toInt();
}

int monthOfMonthKey(const QString& key)
{
    requireValid(key);
    return QStringView(key).mid(4).toInt();
}

QString addMonths(const QString& key, int months)
{
    // Counts months from year 0: 202401 minus one gives 24287, which is year 2023, month 12,
    // "202312". Going before 000101 leaves a year of 0 or less, and makeMonthKey throws.
    const int index = yearOfMonthKey(key) * 12 + monthOfMonthKey(key) - 1 + months;
    return makeMonthKey(index / 12, index % 12 + 1);
}

QString previousMonth(const QString& key)
{
    return addMonths(key, -1);
}

QString nextMonth(const QString& key)
{
    return addMonths(key, 1);
}

std::optional<QString> monthKeyFromTyped(const QString& typed)
{
    if (typed.size() != 7 || typed[2] != QLatin1Char('/'))
        return std::nullopt;
    const QStringView month = QStringView(typed).left(2);
    const QStringView year = QStringView(typed).mid(3);
    if (!allDigits(month) || !allDigits(year))
        return std::nullopt;
    // "03/2024" gives "202403", so the key then gets the same checks as any other.
    const QString key = year.toString() + month.toString();
    if (!isValidMonthKey(key))
        return std::nullopt;
    return key;
}

QString typedFromMonthKey(const QString& key)
{
    requireValid(key);
    return key.mid(4) + QLatin1Char('/') + key.left(4);
}

QDate firstDayOfMonthKey(const QString& key)
{
    return QDate(yearOfMonthKey(key), monthOfMonthKey(key), 1);
}

QDate lastDayOfMonthKey(const QString& key)
{
    const QDate first = firstDayOfMonthKey(key);
    // daysInMonth counts leap years: 202402 ends on the 29th.
    return QDate(first.year(), first.month(), first.daysInMonth());
}
