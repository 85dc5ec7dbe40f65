#pragma once

#include "database/table_def.h"

#include <QVariant>

namespace db::sqlite {

// How the tables keep typed values in SQLite's STRICT columns: Alpha as
// TEXT cut to its width, dates, times and timestamps as ISO texts, logicals
// as 0/1, Number as REAL, Short/Long as INTEGER.
QVariant toStorage(const FieldDef& field, const QVariant& value);  // throws EngineError on a bad value
QVariant fromStorage(const FieldDef& field, const QVariant& stored);
// A parameter's typed value (QDate, QTime, QDateTime, bool) as stored.
QVariant bindable(const QVariant& typed);

}  // namespace db::sqlite
