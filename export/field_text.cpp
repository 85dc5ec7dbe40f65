#include "export/field_text.h"

#include "common/dates.h"
#include "common/decimal_digits.h"

#include <QDateTime>
#include <QTime>

#include <cmath>

namespace exporting {

namespace {

constexpr int significantDigits = 15;
// The general form keeps plain decimals for leading-digit exponents in
// [-5, 15).
constexpr int smallestPlainExponent = -5;
constexpr int largestPlainExponent = 14;

QString plainText(const std::string& digits, int exponent)
{
    const int count = static_cast<int>(digits.size());
    if (exponent >= 0)
        return QString::fromStdString(digits) + QString(exponent, QLatin1Char('0'));
    const int point = count + exponent;
    if (point > 0)
        return QString::fromStdString(digits.substr(0, point)) + QLatin1Char(',') +
               QString::fromStdString(digits.substr(point));
    return QStringLiteral("0,") + QString(-point, QLatin1Char('0')) + QString::fromStdString(digits);
}

QString exponentText(const std::string& digits, int leadingExponent)
{
    QString text = QString(QLatin1Char(digits[0]));
    if (digits.size() > 1)
        text += QLatin1Char(',') + QString::fromStdString(digits.substr(1));
    return text + QLatin1Char('E') + QString::number(leadingExponent);
}

}  // namespace

QString generalNumberText(double value)
{
    if (!std::isfinite(value))
        return {};
    const DecimalDigits d = significantDecimalDigits(value, significantDigits);
    if (d.digits == "0")
        return QStringLiteral("0");
    const int leadingExponent = d.exponent + static_cast<int>(d.digits.size()) - 1;
    const QString magnitude = leadingExponent >= smallestPlainExponent && leadingExponent <= largestPlainExponent
                                  ? plainText(d.digits, d.exponent)
                                  : exponentText(d.digits, leadingExponent);
    return d.negative ? QLatin1Char('-') + magnitude : magnitude;
}

QString fieldText(db::FieldType type, const QVariant& value)
{
    if (value.isNull())
        return {};
    switch (type) {
    case db::FieldType::Short:
    case db::FieldType::Long:
    case db::FieldType::AutoInc:
        return QString::number(value.toLongLong());
    case db::FieldType::Number:
        return generalNumberText(value.toDouble());
    case db::FieldType::Date:
        return formatDate(value.toDate());
    case db::FieldType::Logical:
        return value.toBool() ? trueText : falseText;
    case db::FieldType::Time:
        return value.toTime().toString(QStringLiteral("HH:mm:ss"));
    case db::FieldType::Timestamp:
        return value.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    case db::FieldType::Alpha:
    case db::FieldType::Memo:
    case db::FieldType::Blob:
        break;
    }
    return value.toString();
}

}  // namespace exporting
