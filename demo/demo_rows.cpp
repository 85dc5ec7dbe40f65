/*
 * Each append inserts one row through the table opened in the constructor, sets the listed fields
 * in order and posts it; amount converts whole cents through Money.
 */
#include "demo/demo_rows.h"

#include "common/money.h"

namespace demo {

RowWriter::RowWriter(db::Database& db, const QString& table) : table_(db, table)
{
    table_.open();
}

void RowWriter::append(const FieldValues& values)
{
    table_.insert();
    for (const auto& [field, value] : values)
        table_.setValue(field, value);
    table_.post();
}

QVariant amount(qint64 cents)
{
    return Money::fromCents(cents).toDouble();
}

}  // namespace demo
