#pragma once

#include "database/table_def.h"

#include <QString>
#include <QStringList>
#include <QVariant>

namespace db::postgres {

// Storage of the table layouts on PostgreSQL: Alpha(n) varchar(n), Memo
// text, Short smallint, Long integer, AutoInc bigint identity, Number
// numeric(19,4) (every Number field of the layouts is an amount or a
// quantity of at most four decimals, which Money holds exactly), Date date,
// Time time, Timestamp timestamp, Blob bytea, Logical smallint 0/1 (the
// values the file engine stores, so statements that compare a logical with
// 0 or 1 run unchanged on both engines).
//
// Stored values (what toStorage gives and fromStorage takes) are those the
// SQLite backend uses where the server reads them the same way: texts,
// 64-bit integers, doubles, ISO date and time texts.
// fromStorage also takes the typed values Qt's driver reads (QDate, bool...).
QString columnType(const FieldDef& field);
QString columnDefinition(const FieldDef& field);
QStringList createTableStatements(const TableDef& def, const QString& rowIdentity);
QString sortTerm(const FieldDef& field, const QString& column);
QVariant sortDefault(const FieldDef& field);

QVariant toStorage(const FieldDef& field, const QVariant& value);
QVariant fromStorage(const FieldDef& field, const QVariant& stored);
QVariant bindable(const QVariant& typed);

}  // namespace db::postgres
