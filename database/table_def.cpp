/*
 * Looks up a field or an index of a layout by name, ignoring case; the first match in declaration
 * order wins, and nullptr means none matched.
 */
#include "database/table_def.h"

namespace db {

const FieldDef* TableDef::field(const QString& fieldName) const
{
    for (const FieldDef& f : fields)
        if (f.name.compare(fieldName, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

const IndexDef* TableDef::index(const QString& indexName) const
{
    for (const IndexDef& i : indexes)
        if (i.name.compare(indexName, Qt::CaseInsensitive) == 0)
            return &i;
    return nullptr;
}

}  // namespace db
