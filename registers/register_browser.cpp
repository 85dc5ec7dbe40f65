#include "registers/register_browser.h"

#include "common/ui_port.h"
#include "database/engine_error.h"

namespace registers {

bool removeRecordShowingRefusal(db::Table& table, Ui& ui)
{
    try {
        table.remove();
        return true;
    } catch (const db::EngineError& e) {
        ui.error(e.message());
        return false;
    }
}

bool editOrShowRefusal(db::Table& table, Ui& ui)
{
    try {
        table.edit();
        return true;
    } catch (const db::EngineError& e) {
        ui.error(e.message());
        return false;
    }
}

} // namespace registers
