#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace db {

// Field types of the table layouts. Storage in SQLite (STRICT tables; see
// database/sqlite/sqlite_storage.h):
//   Alpha(n), Memo   TEXT (Alpha is cut to n characters when assigned through a Table)
//   Short, Long      INTEGER
//   AutoInc          INTEGER, assigned by the engine on insert, unique in the table
//   Number           REAL
//   Date             TEXT "YYYY-MM-DD"
//   Time             TEXT "HH:MM:SS"
//   Timestamp        TEXT "YYYY-MM-DD HH:MM:SS.zzz"
//   Logical          INTEGER 0/1, may be NULL
//   Blob             BLOB
enum class FieldType { Alpha, Memo, Short, Long, AutoInc, Number, Date, Time, Timestamp, Logical, Blob };

struct FieldDef {
    QString name;
    FieldType type = FieldType::Alpha;
    int size = 0;           // characters of an Alpha field; 0 elsewhere
    bool required = false;  // NOT NULL
};

struct IndexDef {
    QString name;  // exact name, blanks included ("Ano_Mes / Cod_Reduz")
    QStringList fields;
    bool unique = false;
};

struct TableDef {
    QString name;  // without ".DB", spelled as in the layouts ("Loteictb")
    QList<FieldDef> fields;
    QStringList primaryKey;   // empty: the table has no key (rows kept in insertion order)
    QList<IndexDef> indexes;  // named secondary indexes

    const FieldDef* field(const QString& fieldName) const;
    const IndexDef* index(const QString& indexName) const;
};

// Shorthands for writing layouts as data.
inline FieldDef alpha(const QString& n, int size, bool required = false)
{
    return {n, FieldType::Alpha, size, required};
}
inline FieldDef memo(const QString& n)
{
    return {n, FieldType::Memo, 0, false};
}
inline FieldDef shortInt(const QString& n, bool required = false)
{
    return {n, FieldType::Short, 0, required};
}
inline FieldDef longInt(const QString& n, bool required = false)
{
    return {n, FieldType::Long, 0, required};
}
inline FieldDef autoInc(const QString& n)
{
    return {n, FieldType::AutoInc, 0, true};
}
inline FieldDef number(const QString& n)
{
    return {n, FieldType::Number, 0, false};
}
inline FieldDef date(const QString& n, bool required = false)
{
    return {n, FieldType::Date, 0, required};
}
inline FieldDef time(const QString& n, bool required = false)
{
    return {n, FieldType::Time, 0, required};
}
inline FieldDef timestamp(const QString& n)
{
    return {n, FieldType::Timestamp, 0, false};
}
inline FieldDef logical(const QString& n)
{
    return {n, FieldType::Logical, 0, false};
}
inline FieldDef blob(const QString& n)
{
    return {n, FieldType::Blob, 0, false};
}

}  // namespace db
