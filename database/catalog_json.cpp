/*
 * Turns a TableDef into compact JSON and back, with short keys for fields and indexes, and field
 * types written by name from the typeNames table.
 */
#include "database/catalog_json.h"

#include "database/engine_error.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace db {

namespace {
// Both directions use this table: a type missing from it is written as an empty name and cannot be
// read back.
const std::pair<FieldType, const char*> typeNames[] = {
    {FieldType::Alpha, "Alpha"},     {FieldType::Memo, "Memo"},       {FieldType::Short, "Short"},
    {FieldType::Long, "Long"},       {FieldType::AutoInc, "AutoInc"}, {FieldType::Number, "Number"},
    {FieldType::Date, "Date"},       {FieldType::Time, "Time"},       {FieldType::Timestamp, "Timestamp"},
    {FieldType::Logical, "Logical"}, {FieldType::Blob, "Blob"},
};
}  // namespace

QString fieldTypeName(FieldType type)
{
    for (const auto& [t, n] : typeNames)
        if (t == type)
            return QString::fromLatin1(n);
    return {};
}

FieldType fieldTypeFromName(const QString& name)
{
    for (const auto& [t, n] : typeNames)
        if (name == QLatin1String(n))
            return t;
    throw EngineError(QStringLiteral("Unknown field type in catalog: %1").arg(name));
}

QByteArray tableDefToJson(const TableDef& def)
{
    QJsonArray fields;
    for (const FieldDef& f : def.fields)
        fields.append(QJsonObject{{"n", f.name}, {"t", fieldTypeName(f.type)}, {"s", f.size}, {"r", f.required}});
    QJsonArray indexes;
    for (const IndexDef& i : def.indexes)
        indexes.append(QJsonObject{{"n", i.name}, {"f", QJsonArray::fromStringList(i.fields)}, {"u", i.unique}});
    QJsonObject o{{"name", def.name},
                  {"fields", fields},
                  {"key", QJsonArray::fromStringList(def.primaryKey)},
                  {"indexes", indexes}};
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

TableDef tableDefFromJson(const QByteArray& json)
{
    // Text that is not a JSON object yields an empty object here, giving a TableDef with an empty
    // name and no fields, with no error.
    const QJsonObject o = QJsonDocument::fromJson(json).object();
    TableDef def;
    def.name = o.value("name").toString();
    for (const QJsonValue& v : o.value("fields").toArray()) {
        const QJsonObject f = v.toObject();
        // A missing "t" is an empty name and throws; a missing "s" reads as 0 and a missing "r" as
        // false.
        def.fields.append({f.value("n").toString(), fieldTypeFromName(f.value("t").toString()), f.value("s").toInt(),
                           f.value("r").toBool()});
    }
    for (const QJsonValue& v : o.value("key").toArray())
        def.primaryKey << v.toString();
    for (const QJsonValue& v : o.value("indexes").toArray()) {
        const QJsonObject i = v.toObject();
        IndexDef ix;
        ix.name = i.value("n").toString();
        for (const QJsonValue& f : i.value("f").toArray())
            ix.fields << f.toString();
        ix.unique = i.value("u").toBool();
        def.indexes.append(ix);
    }
    return def;
}

}  // namespace db
