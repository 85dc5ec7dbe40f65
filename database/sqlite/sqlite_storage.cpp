/*
 * Converts field values between the program's typed QVariants and what SQLite stores. toStorage
 * checks and normalizes a value for its field's type and throws EngineError through bad when a
 * value doesn't fit. fromStorage turns a stored value back into the field's type, and bindable
 * gives a statement parameter the same stored form. In all three, a null or invalid value comes
 * back as an invalid QVariant.
 */
#include "database/sqlite/sqlite_storage.h"

#include "database/engine_error.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace db::sqlite {

QVariant toStorage(const FieldDef& f, const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return QVariant();
    // bad is typed to return QVariant only so that each case can write return bad(); it always
    // throws.
    auto bad = [&]() -> QVariant { throw EngineError(engine_text::notAValidFieldValue(v.toString(), f.name)); };
    switch (f.type) {
    case FieldType::Alpha: {
        QString s = v.toString();
        // A size of 0 or less means no width limit; a longer text is cut, not refused.
        if (f.size > 0 && s.size() > f.size)
            s.truncate(f.size);
        return s;
    }
    case FieldType::Memo:
        return v.toString();
    case FieldType::Short:
    case FieldType::Long:
    case FieldType::AutoInc: {
        // A double is accepted only when it holds a whole number: 3.0 becomes 3, while 3.5 is
        // refused.
        if (v.typeId() == QMetaType::Double) {
            const double d = v.toDouble();
            if (d != static_cast<double>(static_cast<qlonglong>(d)))
                return bad();
            return QVariant::fromValue<qlonglong>(static_cast<qlonglong>(d));
        }
        if (v.typeId() == QMetaType::Bool)
            return QVariant::fromValue<qlonglong>(v.toBool() ? 1 : 0);
        bool ok = false;
        // Other types, strings included, are read from their trimmed text, so " 42 " reads as 42
        // and "4x" is refused.
        const qlonglong n = v.toString().trimmed().toLongLong(&ok);
        if (!ok)
            return bad();
        // Short takes the 16-bit range, Long and AutoInc the 32-bit one; e.g. 40000 fits Long but
        // not Short.
        if (f.type == FieldType::Short && (n < -32768 || n > 32767))
            return bad();
        if (f.type != FieldType::Short && (n < -2147483648LL || n > 2147483647LL))
            return bad();
        return QVariant::fromValue<qlonglong>(n);
    }
    case FieldType::Number: {
        bool ok = false;
        // Strings are parsed from their trimmed text; other types use QVariant's conversion, whose
        // ok flag rejects non-numbers.
        const double d = v.typeId() == QMetaType::QString ? v.toString().trimmed().toDouble(&ok) : v.toDouble(&ok);
        if (!ok)
            return bad();
        return QVariant::fromValue<double>(d);
    }
    case FieldType::Date: {
        // A date-time keeps only its date; any other type is read as ISO text, and an unparsable
        // text gives an invalid date, which is refused.
        QDate d = v.typeId() == QMetaType::QDateTime ? v.toDateTime().date()
                  : v.typeId() == QMetaType::QDate   ? v.toDate()
                                                     : QDate::fromString(v.toString(), Qt::ISODate);
        if (!d.isValid())
            return bad();
        return d.toString(QStringLiteral("yyyy-MM-dd"));
    }
    case FieldType::Time: {
        const QTime t = v.typeId() == QMetaType::QTime       ? v.toTime()
                        : v.typeId() == QMetaType::QDateTime ? v.toDateTime().time()
                                                             : QTime::fromString(v.toString(), Qt::ISODate);
        if (!t.isValid())
            return bad();
        // Times are stored to whole seconds, so milliseconds are dropped.
        return t.toString(QStringLiteral("HH:mm:ss"));
    }
    case FieldType::Timestamp: {
        // A plain date becomes its start of day, and a text may carry milliseconds.
        QDateTime dt = v.typeId() == QMetaType::QDateTime ? v.toDateTime()
                       : v.typeId() == QMetaType::QDate   ? v.toDate().startOfDay()
                                                          : QDateTime::fromString(v.toString(), Qt::ISODateWithMs);
        if (!dt.isValid())
            return bad();
        // Kept with three millisecond digits, which fromStorage reads back through ISODateWithMs.
        return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    }
    case FieldType::Logical:
        if (v.typeId() == QMetaType::QString) {
            const QString s = v.toString().trimmed().toUpper();
            // Words are matched after trimming and upper-casing; "S" and "N" count as true and
            // false alongside T/F, 1/0 and TRUE/FALSE.
            if (s == QLatin1String("TRUE") || s == QLatin1String("T") || s == QLatin1String("1") ||
                s == QLatin1String("S"))
                return QVariant::fromValue<qlonglong>(1);
            if (s == QLatin1String("FALSE") || s == QLatin1String("F") || s == QLatin1String("0") ||
                s == QLatin1String("N"))
                return QVariant::fromValue<qlonglong>(0);
            return bad();
        }
        // Non-text values go by QVariant::toBool, so e.g. a number is true when it is nonzero.
        return QVariant::fromValue<qlonglong>(v.toBool() ? 1 : 0);
    case FieldType::Blob:
        return v.toByteArray();
    }
    // Reached only for a type outside the listed ones; the value is stored unchanged.
    return v;
}

QVariant fromStorage(const FieldDef& f, const QVariant& s)
{
    if (!s.isValid() || s.isNull())
        return QVariant();
    switch (f.type) {
    case FieldType::Alpha:
    case FieldType::Memo:
        return s.toString();
    case FieldType::Short:
    case FieldType::Long:
    case FieldType::AutoInc:
        // Integer fields come back as int, cut down from the stored 64-bit value.
        return QVariant::fromValue<int>(static_cast<int>(s.toLongLong()));
    case FieldType::Number:
        return s.toDouble();
    case FieldType::Date:
        return QDate::fromString(s.toString(), Qt::ISODate);
    case FieldType::Time:
        return QTime::fromString(s.toString(), Qt::ISODate);
    case FieldType::Timestamp:
        return QDateTime::fromString(s.toString(), Qt::ISODateWithMs);
    case FieldType::Logical:
        // Any nonzero stored number reads as true.
        return s.toLongLong() != 0;
    case FieldType::Blob:
        return s.toByteArray();
    }
    return s;
}

QVariant bindable(const QVariant& v)
{
    // Dates, times and logicals are stored as the tables store them: ISO
    // texts and 0 or 1.
    if (!v.isValid() || v.isNull())
        return QVariant();
    const int type = v.typeId();
    if (type == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    if (type == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    if (type == QMetaType::QTime)
        return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    if (type == QMetaType::Bool)
        return QVariant::fromValue<qlonglong>(v.toBool() ? 1 : 0);
    // Every other type, numbers and texts included, is bound as it is.
    return v;
}

}  // namespace db::sqlite
