/*
 * Turns a register table's key, given as "|"-joined field names and values, into a select
 * statement with one bound condition per key field. It also gives the typed field and value lists
 * that the copy uses to locate the same row in a table. Each value is converted to its field's
 * type (whole number, decimal, boolean, date). A value that does not convert is kept as the typed
 * text.
 */
#include "registers/register_clone_key.h"

#include "common/dates.h"
#include "database/engine_error.h"

namespace registers {

namespace {

// The key value typed as its field, so that the engine compares like with like.
QVariant typedValue(const db::FieldDef& field, const QString& text)
{
    switch (field.type) {
    case db::FieldType::Short:
    case db::FieldType::Long: {
        bool ok = false;
        const qlonglong n = text.trimmed().toLongLong(&ok);
        // A text that is not a whole number, such as "4a", is bound as the text itself rather than
        // dropped.
        return ok ? QVariant::fromValue<qlonglong>(n) : QVariant(text);
    }
    case db::FieldType::Number: {
        bool ok = false;
        const double d = text.trimmed().toDouble(&ok);
        return ok ? QVariant::fromValue<double>(d) : QVariant(text);
    }
    case db::FieldType::Logical:
        // After trimming, only "true" in any letter case gives true; "1" or an empty value gives
        // false.
        return QVariant::fromValue<bool>(text.trimmed().compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0);
    default:
        return text;
    }
}

bool isText(db::FieldType type)
{
    return type == db::FieldType::Alpha || type == db::FieldType::Memo;
}

bool isDate(db::FieldType type)
{
    return type == db::FieldType::Date || type == db::FieldType::Timestamp;
}

}  // namespace

RegisterKey buildRegisterKey(const db::TableDef& table, const QString& tableFile, const QString& keyNames,
                             const QString& keyValues)
{
    const QStringList names = keyNames.split(QLatin1Char('|'));
    const QStringList values = keyValues.split(QLatin1Char('|'));
    // Values beyond the names are ignored, so "1|42|9" with two names uses "1" and "42".
    if (names.size() > values.size())
        throw db::EngineError(QStringLiteral("Key has %1 fields and %2 values.").arg(names.size()).arg(values.size()));

    RegisterKey key;
    // The "0=0" start lets every condition be appended as " and ...". When every key field is
    // auto-increment, no condition is added and the statement selects every row.
    key.statement = QStringLiteral(" Select *from ") + tableFile + QStringLiteral(" Where 0=0");
    for (int i = 0; i < names.size(); ++i) {
        const QString name = names[i].trimmed();
        const db::FieldDef* field = table.field(name);
        if (!field)
            throw db::EngineError(db::engine_text::fieldNotFound(name));
        if (field->type == db::FieldType::AutoInc)
            continue;
        const QString value = values[i];
        // Parameter names follow the name's position, so "Chave2" belongs to the second name even
        // when the first was an auto-increment field and was skipped.
        const QString parameter = QStringLiteral("Chave%1").arg(i + 1);
        // An empty text value must match both a stored null and a stored '', so it gets an inline
        // condition with no parameter. The null put in values is what locateKey in the copy
        // retries as ''.
        if (isText(field->type) && value.isEmpty()) {
            key.statement += QStringLiteral(" and (%1 is null or %1 = '') ").arg(field->name);
            key.fields << field->name;
            key.values << QVariant();
            continue;
        }
        QVariant bound;
        if (isDate(field->type)) {
            const std::optional<QDate> day = parseDate(value);
            // A date that does not parse is bound as the raw text.
            bound = day ? QVariant(*day) : QVariant(value);
        } else {
            bound = typedValue(*field, value);
        }
        key.statement += QStringLiteral(" and %1 = :%2").arg(field->name, parameter);
        key.parameters.append({parameter, bound});
        key.fields << field->name;
        key.values << bound;
    }
    return key;
}

}  // namespace registers
