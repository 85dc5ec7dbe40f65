#pragma once

#include "database/local_sql.h"
#include "database/local_sql_tokens.h"

namespace db::local_sql {

// ALTER TABLE <table> ADD <field> <type> [, [ADD] <field> <type>]...
// gives one SQLite "ALTER TABLE ... ADD COLUMN" per field, each carrying the
// field's layout. The dialect's types map to field types: SMALLINT Short,
// INTEGER Long, BOOLEAN Logical, CHAR(n)/VARCHAR(n) Alpha(n),
// FLOAT/NUMERIC/DECIMAL/MONEY Number, DATE, TIME, TIMESTAMP, BLOB(n,1) Memo,
// other BLOBs and BYTES(n) Blob. significant holds the statement's tokens
// without whitespace and comments. Throws LocalSqlError on any other form.
QList<TranslatedStatement> translateAlterTable(const QList<Token>& significant);

}  // namespace db::local_sql
