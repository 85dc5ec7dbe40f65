/*
 * Names, creates and appends to the company's monthly access log, always using the schema layout
 * for the month of the given day. appendAccessLog turns engine errors and refused posts into a
 * message and false.
 */
#include "session/access_log.h"

#include "common/ui_port.h"
#include "database/database.h"
#include "database/engine_error.h"
#include "database/record_editing.h"
#include "database/schema.h"
#include "database/table.h"

namespace session {

QString accessLogName(const QDate& day)
{
    return db::schema::accessLogTable(day).name;
}

QString ensureAccessLog(db::Database& company, const QDate& day)
{
    // Name and layout come from one schema value, so the returned name is always the table that
    // was ensured.
    const db::TableDef layout = db::schema::accessLogTable(day);
    company.ensureTable(layout);
    return layout.name;
}

bool appendAccessLog(db::Database& company, const AccessLogEntry& entry, Ui& ui)
{
    try {
        // The log is ensured again for each entry, so an append works even when nothing created
        // the month's table before it.
        db::Table log(company, ensureAccessLog(company, entry.when.date()));
        log.open();
        log.insert();
        log.setValue(QStringLiteral("DataHora"), entry.when);
        log.setValue(QStringLiteral("Tabela"), entry.table);
        log.setValue(QStringLiteral("Acesso"), entry.function);
        log.setValue(QStringLiteral("Registro"), entry.record);
        log.setValue(QStringLiteral("Operacao"), entry.operation);
        log.setValue(QStringLiteral("Usuario"), entry.user);
        if (!db::postAndSave(log, ui)) {
            // A refused post cancels the insert, so the table leaves insert state before it goes
            // out of scope.
            log.cancel();
            return false;
        }
        return true;
    } catch (const db::EngineError& e) {
        ui.error(e.message());
        return false;
    }
}

}  // namespace session
