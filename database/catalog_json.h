#pragma once

#include "database/table_def.h"

#include <QByteArray>

namespace db {

// The catalog keeps each table's layout as a JSON text.
QByteArray tableDefToJson(const TableDef& def);
TableDef tableDefFromJson(const QByteArray& json);
QString fieldTypeName(FieldType type);
FieldType fieldTypeFromName(const QString& name);

}  // namespace db
