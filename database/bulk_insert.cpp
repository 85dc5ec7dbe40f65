/*
 * Prepares one INSERT for the given columns and runs it once per row. The constructor checks each
 * column against the table's definition and writes one '?' per column. Each bind call fills the
 * next position, from 1 upward, and insertRow checks that exactly one value was bound per column,
 * runs the statement and resets it for the next row.
 */
#include "database/bulk_insert.h"

#include "database/database.h"
#include "database/engine_backend.h"
#include "database/sql_names.h"

namespace db {

BulkInsert::BulkInsert(Database& db, const QString& table, const QStringList& columns)
    : columns_(static_cast<int>(columns.size()))
{
    const TableDef& def = db.tableDef(table);
    QStringList names;
    QStringList marks;
    for (const QString& column : columns) {
        const FieldDef* field = def.field(column);
        if (!field)
            throw EngineError(engine_text::fieldNotFound(column));
        // The name comes from the definition, so the stored spelling is used, not the caller's.
        names << sql::quoted(field->name);
        marks << QStringLiteral("?");
    }
    statement_ = db.engine().prepare(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(sql::quoted(def.name), names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))));
}

BulkInsert::~BulkInsert() = default;

void BulkInsert::null()
{
    // Pre-increment makes the first value go to position 1.
    statement_->bindNull(++position_);
}

void BulkInsert::integer(qint64 value)
{
    statement_->bindInteger(++position_, value);
}

void BulkInsert::real(double value)
{
    statement_->bindReal(++position_, value);
}

void BulkInsert::text(QByteArrayView utf8)
{
    statement_->bindText(++position_, utf8);
}

void BulkInsert::date(const QDate& date)
{
    statement_->bindDate(++position_, date);
}

void BulkInsert::stored(const QVariant& value)
{
    statement_->bind(++position_, value);
}

void BulkInsert::insertRow()
{
    const int bound = position_;
    // Cleared before any throw, so the next row starts binding at position 1 even after a failure.
    position_ = 0;
    if (bound != columns_) {
        statement_->reset();
        throw EngineError(QStringLiteral("Bulk insert row has %1 values for %2 columns.").arg(bound).arg(columns_));
    }
    try {
        statement_->step();
    } catch (...) {
        // Reset on failure too, so the statement can run the next row.
        statement_->reset();
        throw;
    }
    statement_->reset();
}

}  // namespace db
