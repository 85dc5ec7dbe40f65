/*
 * Converts a dotted day.month.year literal, with an optional time, into the ISO text that is
 * stored. A regular expression fixes the shape, then QDate and QTime judge the values. Text of a
 * matching shape that names no real date or time therefore throws instead of passing through.
 */
#include "database/local_sql_date_literals.h"

#include "database/local_sql.h"

#include <QDate>
#include <QRegularExpression>
#include <QTime>

namespace db::local_sql {

std::optional<QString> isoFromDateLiteral(const QString& text)
{
    static const QRegularExpression shape(QStringLiteral(
        "^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{4})(?:\\s+(\\d{1,2}):(\\d{2})(?::(\\d{2})(?:\\.(\\d{1,3}))?)?)?$"));
    const QRegularExpressionMatch m = shape.match(text);
    if (!m.hasMatch())
        return std::nullopt;

    // The captures run day, month, year as written; QDate takes them as year, month, day.
    const QDate date(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    if (!date.isValid())
        throw LocalSqlError(QStringLiteral("Data inválida na instrução SQL: '%1'").arg(text));
    const QString isoDate = date.toString(QStringLiteral("yyyy-MM-dd"));
    if (m.captured(4).isEmpty())
        return isoDate;

    // Missing seconds count as 0, and milliseconds are padded on the right, so ".5" means 500 ms.
    // "1.2.2005 9:05" becomes "2005-02-01 09:05:00.000"; an hour of 25 makes QTime invalid and
    // throws.
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt(),
                     m.captured(7).leftJustified(3, QLatin1Char('0')).toInt());
    if (!time.isValid())
        throw LocalSqlError(QStringLiteral("Hora inválida na instrução SQL: '%1'").arg(text));
    return isoDate + QLatin1Char(' ') + time.toString(QStringLiteral("HH:mm:ss.zzz"));
}

}  // namespace db::local_sql
