/*
 * Runs each unit of a batch job in its own transaction and keeps the counts of units written and
 * left undone. A database-wide EngineError sets stopped_, and every later run only counts the unit
 * as left undone. post lets that kind of error through to run, but shows any other refusal itself
 * and returns false.
 */
#include "database/batch_units.h"

#include "common/ui_port.h"
#include "database/database.h"
#include "database/engine_error.h"
#include "database/record_editing.h"
#include "database/table.h"

#include <QChar>

namespace db {

BatchUnits::BatchUnits(Database& database, Ui& ui) : database_(database), ui_(ui) {}

bool BatchUnits::run(const std::function<bool()>& write)
{
    // After a stop, no transaction is opened and write is not called.
    if (stopped_) {
        ++leftUndone_;
        return false;
    }
    bool committed = false;
    try {
        Transaction unit(database_);
        // Only a true from write commits; a false or a throw leaves the scope without commit().
        if (write()) {
            unit.commit();
            committed = true;
        }
    } catch (const EngineError& e) {
        if (e.concernsTheDatabase()) {
            stopped_ = true;
            // Character 13 breaks the line between the engine's message and the stop notice.
            ui_.error(e.message() + QChar(13) + QStringLiteral("Processamento interrompido."));
        } else {
            ui_.error(e.message());
        }
    }
    // Counting after the try means an EngineError counts the unit as left undone; other exceptions
    // pass through uncounted.
    if (committed)
        ++written_;
    else
        ++leftUndone_;
    return committed;
}

bool BatchUnits::post(Table& table)
{
    try {
        table.post();
        return true;
    } catch (const EngineError& e) {
        // Rethrown so that run() sees it and stops the job.
        if (e.concernsTheDatabase())
            throw;
        showPostFailure(table, e, ui_);
        return false;
    }
}

}  // namespace db
