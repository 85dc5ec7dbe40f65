/*
 * Turns field values into the export's text. Doubles are reduced to at most 15 significant digits,
 * with value = digits × 10^exponent. They are then written as plain decimals or with an exponent,
 * decided by the exponent of the leading digit. Other types have fixed formats, and null becomes
 * empty.
 */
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
// Inclusive upper bound: 1E14 is still plain, 1E15 is not.
constexpr int largestPlainExponent = 14;

// Example: digits "15" with exponent 1 is 150, written "15" plus one zero.
void appendPlain(QByteArray& text, const std::string& digits, int exponent)
{
    const int count = static_cast<int>(digits.size());
    if (exponent >= 0) {
        text.append(digits.data(), count);
        text.append(exponent, '0');
        return;
    }
    // `point` is the count of digits before the comma. Example: "15" with -1 gives point 1 and
    // "1,5".
    const int point = count + exponent;
    if (point > 0) {
        text.append(digits.data(), point);
        text += ',';
        text.append(digits.data() + point, count - point);
        return;
    }
    // Example: "25" with -4 gives point -2, so "0," then two zeros then "25", which is "0,0025".
    text += "0,";
    text.append(-point, '0');
    text.append(digits.data(), count);
}

// Example: "15" with leading exponent 20 gives "1,5E20". A single digit has no comma, as in
// "1E-7".
void appendWithExponent(QByteArray& text, const std::string& digits, int leadingExponent)
{
    text += digits[0];
    if (digits.size() > 1) {
        text += ',';
        text.append(digits.data() + 1, static_cast<qsizetype>(digits.size()) - 1);
    }
    text += 'E';
    text += QByteArray::number(leadingExponent);
}

}  // namespace

void appendGeneralNumber(QByteArray& text, double value)
{
    if (!std::isfinite(value))
        return;
    const DecimalDigits d = significantDecimalDigits(value, significantDigits);
    // Zero, including negative zero, is written "0" with no sign.
    if (d.digits == "0") {
        text += '0';
        return;
    }
    if (d.negative)
        text += '-';
    // Example: 150 gives digits "15" and exponent 1, so the leading exponent is 1 + 2 - 1 = 2,
    // which is plain.
    const int leadingExponent = d.exponent + static_cast<int>(d.digits.size()) - 1;
    if (leadingExponent >= smallestPlainExponent && leadingExponent <= largestPlainExponent)
        appendPlain(text, d.digits, d.exponent);
    else
        appendWithExponent(text, d.digits, leadingExponent);
}

QString generalNumberText(double value)
{
    QByteArray text;
    appendGeneralNumber(text, value);
    return QString::fromLatin1(text);
}

QString fieldText(db::FieldType type, const QVariant& value)
{
    if (value.isNull())
        return {};
    switch (type) {
    case db::FieldType::Short:
    case db::FieldType::Long:
    case db::FieldType::AutoInc:
        // Whole-number types go through qlonglong, so no decimals or exponent appear.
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
    // Texts and any other type fall back to the variant's own string form.
    return value.toString();
}

}  // namespace exporting
