/*
 * Copies every table of one database into an empty target and then checks the copy. Tables and
 * missing fields are created in the target first, each on its own; then all rows go through
 * BulkInsert in a single unit of work, with progress reported along the way. Afterwards row counts
 * and the sums of the Number fields are compared table by table. compareDatabases and holdsRows
 * also serve on their own.
 */
#include "database/database_copy.h"

#include "database/bulk_insert.h"
#include "database/database.h"
#include "database/engine_backend.h"
#include "database/engine_error.h"
#include "database/query.h"
#include "database/table.h"

namespace db {

namespace {

// Progress is reported every 10000 rows per table, and once more when the table is done.
constexpr qint64 progressStep = 10000;

QStringList fieldNames(const TableDef& def)
{
    QStringList names;
    for (const FieldDef& f : def.fields)
        names << f.name;
    return names;
}

// The target's table gets every field of the source's.
void matchFields(Database& target, const TableDef& source)
{
    // Shared, so the layout outlives the catalog reload that each addField makes.
    const auto def = target.sharedTableDef(source.name);
    for (const FieldDef& f : source.fields)
        if (def->field(f.name) == nullptr)
            target.addField(source.name, f);
}

qint64 rowCount(Database& database, const QString& table)
{
    // The table name is pasted into the statement as the catalog spells it.
    Query q(database, QStringLiteral("Select count(*) as n from %1").arg(table));
    q.open();
    return q.asInteger(QStringLiteral("n"));
}

void refuseFilledTarget(Database& target)
{
    // Any row in any target table stops the copy before anything is created or written.
    for (const QString& table : target.tableNames())
        if (rowCount(target, table) > 0)
            throw EngineError(
                QStringLiteral("O destino da cópia já tem dados (tabela %1): nada foi copiado.").arg(table));
}

// Read through the cursor, which pages on every engine: a million rows
// never sit in memory at once.
void copyTable(Database& source, Database& target, const TableDef& def,
               const std::function<void(const QString&, qint64)>& progress)
{
    // Looked up by name in the target's layout; matchFields ran earlier in copyDatabase, so each
    // field is there.
    const QStringList names = fieldNames(def);
    const auto targetDef = target.sharedTableDef(def.name);
    QList<const FieldDef*> targetFields;
    for (const QString& name : names)
        targetFields << targetDef->field(name);
    BulkInsert insert(target, def.name, names);
    Table rows(source, def.name);
    rows.open();
    qint64 copied = 0;
    for (rows.first(); !rows.eof(); rows.next()) {
        for (int i = 0; i < names.size(); ++i)
            insert.stored(target.engine().toStorage(*targetFields[i], rows.value(names[i])));
        insert.insertRow();
        if (++copied % progressStep == 0 && progress)
            progress(def.name, copied);
    }
    for (const FieldDef* f : targetFields)
        if (f->type == FieldType::AutoInc)
            target.engine().advanceAutoIncrement(targetDef->name, f->name);
    // Reported even for an empty table, as 0 rows.
    if (progress)
        progress(def.name, copied);
}

// Rows and the sums of every number field, in whole ten-thousandths.
std::pair<qint64, QList<qint64>> tableFigures(Database& database, const TableDef& def)
{
    QStringList columns{QStringLiteral("count(*) as n")};
    QStringList numbers;
    for (const FieldDef& f : def.fields) {
        if (f.type != FieldType::Number)
            continue;
        // The aliases follow the Number fields in order: fields Valor and Saldo give s0 and s1.
        // coalesce makes an empty table sum to 0.
        columns << QStringLiteral("coalesce(sum(money_units(%1)), 0) as s%2").arg(f.name).arg(numbers.size());
        numbers << f.name;
    }
    Query q(database, QStringLiteral("Select %1 from %2").arg(columns.join(QStringLiteral(", ")), def.name));
    q.open();
    QList<qint64> sums;
    for (int i = 0; i < numbers.size(); ++i)
        sums << q.asInteger(QStringLiteral("s%1").arg(i));
    return {q.asInteger(QStringLiteral("n")), sums};
}

TableCopyCheck check(Database& source, Database& target, const TableDef& def)
{
    const auto [sourceRows, sourceSums] = tableFigures(source, def);
    // A table the target lacks holds nothing there.
    const auto [targetRows, targetSums] =
        target.tableExists(def.name) ? tableFigures(target, def) : std::pair<qint64, QList<qint64>>{0, {}};
    TableCopyCheck result{def.name, sourceRows, targetRows, {}};
    int n = 0;
    for (const FieldDef& f : def.fields)
        if (f.type == FieldType::Number) {
            // When the target lacks the table, its sums list is empty and value(n) gives 0.
            result.sums.append({f.name, {sourceSums.value(n), targetSums.value(n)}});
            ++n;
        }
    return result;
}

}  // namespace

bool TableCopyCheck::matches() const
{
    if (sourceRows != targetRows)
        return false;
    for (const auto& [field, sides] : sums)
        if (sides.first != sides.second)
            return false;
    return true;
}

QList<TableCopyCheck> compareDatabases(Database& source, Database& target)
{
    QList<TableCopyCheck> checks;
    // Layouts kept alive: a query may reload a catalog.
    for (const QString& table : source.tableNames())
        checks << check(source, target, *source.sharedTableDef(table));
    return checks;
}

bool holdsRows(Database& database)
{
    for (const QString& table : database.tableNames())
        if (rowCount(database, table) > 0)
            return true;
    return false;
}

QList<TableCopyCheck> copyDatabase(Database& source, Database& target,
                                   const std::function<void(const QString& table, qint64 rows)>& progress)
{
    const QStringList tables = source.tableNames();
    // Refused before any table is created.
    refuseFilledTarget(target);
    // Tables and fields are added to the empty target first: its layouts
    // then stay those of its tables whatever becomes of the copy.
    for (const QString& table : tables) {
        const auto def = source.sharedTableDef(table);
        if (!target.tableExists(table))
            target.ensureTable(*def);
        matchFields(target, *def);
    }
    {
        // Every row of every table commits together, or none does.
        Transaction unit(target);
        for (const QString& table : tables)
            copyTable(source, target, *source.sharedTableDef(table), progress);
        unit.commit();
    }
    // Compared only after the unit has committed.
    return compareDatabases(source, target);
}

}  // namespace db
