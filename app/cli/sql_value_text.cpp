#include "app/cli/sql_value_text.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <QTime>

namespace cli {

namespace {

// Escapes the backslash as well as the separator, so "a|b" prints as a\|b and a literal backslash
// doubles, letting output be split on unescaped pipes.
QString escaped(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        switch (c.unicode()) {
        case '\\':
            out += QLatin1String("\\\\");
            break;
        case '|':
            out += QLatin1String("\\|");
            break;
        case '\n':
            out += QLatin1String("\\n");
            break;
        case '\r':
            out += QLatin1String("\\r");
            break;
        default:
            out += c;
        }
    }
    return out;
}

}  // namespace

QString sqlValueText(const QVariant& value)
{
    // Invalid and null values both print as empty text, the same as an empty string.
    if (!value.isValid() || value.isNull())
        return QString();
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    case QMetaType::QTime:
        return value.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
    case QMetaType::Float:
        // Fixed notation with the shortest digits that round-trip, so 0.1 prints as 0.1 and never
        // in exponent form.
        return QString::number(value.toDouble(), 'f', QLocale::FloatingPointShortest);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return value.toString();
    case QMetaType::QByteArray:
        // Byte arrays are never printed, only their size, for example "[16 bytes]".
        return QStringLiteral("[%1 bytes]").arg(value.toByteArray().size());
    default:
        return escaped(value.toString());
    }
}

QVariant sqlParameterValue(const QString& text)
{
    // At most 18 digits and no leading zeros, so "007" and any 19-digit number stay text while
    // every match fits in a long long.
    static const QRegularExpression integer(QStringLiteral("^-?(0|[1-9][0-9]{0,17})$"));
    static const QRegularExpression date(QStringLiteral("^\\d{2}/\\d{2}/\\d{4}$"));
    if (integer.match(text).hasMatch())
        return text.toLongLong();
    if (date.match(text).hasMatch()) {
        const QDate d = QDate::fromString(text, QStringLiteral("dd/MM/yyyy"));
        // A date-shaped text that is not a real date, such as 31/02/2024, falls through and is
        // bound as text.
        if (d.isValid())
            return d;
    }
    return text;
}

}  // namespace cli
