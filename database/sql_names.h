#pragma once

#include "database/table_def.h"

#include <QString>
#include <QStringList>
#include <QVariant>

namespace db::sql {

QString quoted(const QString& identifier);  // "Name", quotes doubled
// The SQLite forms of the table layouts (the SQLite backend's DDL and index
// terms); identifiers are quoted the same way on every engine.
QString storageType(FieldType type);  // STRICT column type
// The ordering expression of a field in an index: blanks (NULL) sort first
// and compare equal to an empty value, so keyset comparisons never meet NULL.
QString sortExpression(const FieldDef& field);
// The same over a column reference of the caller's ("i.Filial").
QString sortExpression(const FieldDef& field, const QString& column);
// The stored value a blank field orders as in sortExpression.
QVariant sortDefault(const FieldDef& field);
QStringList createTableStatements(const TableDef& def);  // CREATE TABLE + indexes
QString columnDefinition(const FieldDef& field);         // for CREATE and ALTER ADD

}  // namespace db::sql
