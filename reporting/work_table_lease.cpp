/*
 * Opens a shared work table exclusively, turning the engine's busy-table error into
 * WorkTableInUse. It empties the table inside a work-table transaction.
 */
#include "reporting/work_table_lease.h"

#include "database/database.h"
#include "database/engine_error.h"

namespace reporting {

WorkTableLease::WorkTableLease(db::Database& database, const QString& tableName) : table_(database, tableName)
{
    // Exclusive mode is set before open so that the lock is taken by the open itself.
    table_.setExclusive(true);
    try {
        table_.open();
    } catch (const db::EngineError& e) {
        // Only the busy-table message is translated; every other engine error is rethrown
        // unchanged.
        if (e.message() == db::engine_text::tableBusy)
            throw WorkTableInUse();
        throw;
    }
}

void WorkTableLease::empty()
{
    db::Transaction unit(table_.database(), db::Durability::WorkTable);
    table_.emptyTable();
    unit.commit();
}

}  // namespace reporting
