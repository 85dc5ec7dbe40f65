#pragma once

#include "database/table_def.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace registers {

// The statement that finds one row of a register table by its key, as the
// copy to another company runs it on both companies. The key names and
// values arrive joined by "|" ("Filial|Cod_Reduz", "1|42"). Each key field
// gives one condition whose value is bound as a parameter:
//   text    "and Name = :KeyN", or, for an empty value, a condition that
//           matches a null or blank field;
//   date    the value typed "dd/mm/yyyy" bound as a date;
//   other   the value bound as a number of the field's type;
//   auto-increment fields give no condition.
struct RegisterKey {
    QString statement;                           // " Select *from <table> Where 0=0 and ..."
    QList<QPair<QString, QVariant>> parameters;  // name (without ':') and bound value
    QStringList fields;                          // the fields with a condition, in order
    QVariantList values;                         // their typed values (null for an empty text)
};

// Throws db::EngineError when a key name is not a field of the table, or
// when there are more names than values.
RegisterKey buildRegisterKey(const db::TableDef& table, const QString& tableFile, const QString& keyNames,
                             const QString& keyValues);

}  // namespace registers
