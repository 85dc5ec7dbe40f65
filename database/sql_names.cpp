/*
 * Produces the SQLite text for table layouts: quoted identifiers, STRICT column types, column
 * definitions, and CREATE statements with their indexes. It also gives each field's ordering
 * expression, which swaps a NULL for a per-type constant, and sortDefault, which returns that same
 * constant as a value. Both switch on the same groups of types and must stay in step, or a key
 * built from sortDefault would not match what the index stores.
 */
#include "database/sql_names.h"

namespace db::sql {

QString quoted(const QString& identifier)
{
    QString s = identifier;
    // Embedded quotes are doubled: a"b becomes "a""b".
    s.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

QString storageType(FieldType type)
{
    switch (type) {
    case FieldType::Short:
    case FieldType::Long:
    case FieldType::AutoInc:
    case FieldType::Logical:
        return QStringLiteral("INTEGER");
    case FieldType::Number:
        return QStringLiteral("REAL");
    case FieldType::Blob:
        return QStringLiteral("BLOB");
    case FieldType::Alpha:
    case FieldType::Memo:
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::Timestamp:
        return QStringLiteral("TEXT");
    }
    // Reached only when type holds a value outside the enum.
    return QStringLiteral("ANY");
}

QString sortExpression(const FieldDef& field)
{
    return sortExpression(field, quoted(field.name));
}

QString sortExpression(const FieldDef& field, const QString& column)
{
    const QString& q = column;
    switch (field.type) {
    case FieldType::Short:
    case FieldType::Long:
    case FieldType::AutoInc:
    case FieldType::Logical:
        // A NULL becomes -9223372036854775807, so a blank sorts before every larger integer.
        return QStringLiteral("coalesce(%1,-9223372036854775807)").arg(q);
    case FieldType::Number:
        // The most negative finite double, so a blank number sorts before every other finite
        // value.
        return QStringLiteral("coalesce(%1,-1.7976931348623157e308)").arg(q);
    case FieldType::Blob:
        return QStringLiteral("coalesce(%1,x'')").arg(q);
    default:
        // Every text-stored type (alpha, memo, date, time, timestamp) maps NULL to '', so a blank
        // and an empty string are the same index key.
        return QStringLiteral("coalesce(%1,'')").arg(q);
    }
}

QVariant sortDefault(const FieldDef& f)
{
    switch (f.type) {
    case FieldType::Short:
    case FieldType::Long:
    case FieldType::AutoInc:
    case FieldType::Logical:
        // The same constants as in sortExpression, type by type.
        return QVariant::fromValue<qlonglong>(-9223372036854775807LL);
    case FieldType::Number:
        return QVariant::fromValue<double>(-1.7976931348623157e308);
    case FieldType::Blob:
        return QVariant::fromValue(QByteArray());
    default:
        return QVariant::fromValue(QString(""));
    }
}

QString columnDefinition(const FieldDef& f)
{
    // For example, Alpha "Nome" of size 60 gives "Nome" TEXT CONSTRAINT "Nome max 60"
    // CHECK(length("Nome")<=60).
    QString col = quoted(f.name) + QLatin1Char(' ') + storageType(f.type);
    // AutoInc returns early, as an INTEGER PRIMARY KEY, with no NOT NULL or length check added.
    if (f.type == FieldType::AutoInc)
        return col + QStringLiteral(" PRIMARY KEY AUTOINCREMENT");
    if (f.required)
        col += QStringLiteral(" NOT NULL");
    if (f.type == FieldType::Alpha && f.size > 0)
        col += QStringLiteral(" CONSTRAINT %1 CHECK(length(%2)<=%3)")
                   .arg(quoted(QStringLiteral("%1 max %2").arg(f.name).arg(f.size)), quoted(f.name))
                   .arg(f.size);
    return col;
}

QStringList createTableStatements(const TableDef& def)
{
    QStringList cols;
    for (const FieldDef& f : def.fields)
        cols << columnDefinition(f);
    QStringList out;
    // STRICT makes SQLite reject a value whose storage type does not fit the column.
    out << QStringLiteral("CREATE TABLE %1 (%2) STRICT").arg(quoted(def.name), cols.join(QStringLiteral(", ")));

    auto exprList = [&](const QStringList& fields) {
        QStringList e;
        for (const QString& name : fields) {
            const FieldDef* f = def.field(name);
            // A key name that is not a field of the layout goes in quoted as it is, without
            // coalesce.
            e << (f ? sortExpression(*f) : quoted(name));
        }
        return e.join(QLatin1Char(','));
    };
    // The key becomes a unique index named Table#pk over the sort expressions, so two rows whose
    // key fields are NULL and '' collide as duplicates.
    if (!def.primaryKey.isEmpty())
        out << QStringLiteral("CREATE UNIQUE INDEX %1 ON %2(%3)")
                   .arg(quoted(def.name + QStringLiteral("#pk")), quoted(def.name), exprList(def.primaryKey));
    for (int i = 0; i < def.indexes.size(); ++i) {
        const IndexDef& ix = def.indexes[i];
        // Indexes are named by position (#ix1, #ix2, ...), so reordering def.indexes changes their
        // names.
        out << QStringLiteral("CREATE %1INDEX %2 ON %3(%4)")
                   .arg(ix.unique ? QStringLiteral("UNIQUE ") : QString(),
                        quoted(def.name + QStringLiteral("#ix%1").arg(i + 1)), quoted(def.name), exprList(ix.fields));
    }
    return out;
}

}  // namespace db::sql
