/*
 * Names an account's level fields and cuts typed classification or statement-grouping text into
 * level codes by fixed widths. split walks the width table, cutting each level's slice at a
 * running start offset.
 */
#include "chart/account_code.h"

#include "common/text_format.h"

namespace chart {

namespace {

template <std::size_t N>
QStringList split(const QString& text, const std::array<int, N>& widths, int count)
{
    QStringList parts;
    int start = 0;
    // Stops at count or at the table's size, whichever comes first, so asking for more levels than
    // N still gives N parts.
    for (int i = 0; i < count && i < static_cast<int>(N); ++i) {
        parts << text.mid(start, widths[i]);
        start += widths[i];
    }
    return parts;
}

}  // namespace

QString levelField(int level)
{
    return QStringLiteral("Nivel%1").arg(level);
}

QString statementLevelField(int level)
{
    return QStringLiteral("NivDemo%1").arg(level);
}

QString unusedLevelCode(int level)
{
    // std::array::at throws std::out_of_range unless level is 1 to 8, so level 9 has no unused
    // code here.
    return QString(accountLevelWidths.at(level - 1), QLatin1Char('0'));
}

QString reducedCodeLevel(qint64 reducedCode)
{
    return textFormat("%6.6d", {reducedCode});
}

QStringList splitClassification(const QString& text, int levels)
{
    return split(text, accountLevelWidths, levels);
}

QStringList splitStatementGrouping(const QString& text)
{
    // Always cuts all three statement levels, 2, 3 and 3 characters wide.
    return split(text, statementLevelWidths, 3);
}

}  // namespace chart
