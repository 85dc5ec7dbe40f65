#include "registers/register_browser.h"

#include "common/ui_port.h"
#include "database/engine_error.h"

namespace registers {

namespace {

// Runs a step on a table; a refusal of the engine is shown as an error.
// True when the step went through.
bool runShowingRefusal(Ui& ui, const std::function<void()>& step)
{
    try {
        step();
        return true;
    } catch (const db::EngineError& e) {
        ui.error(e.message());
        return false;
    }
}

}  // namespace

bool removeRecordShowingRefusal(db::Table& table, Ui& ui)
{
    return runShowingRefusal(ui, [&table] { table.remove(); });
}

bool editOrShowRefusal(db::Table& table, Ui& ui)
{
    return runShowingRefusal(ui, [&table] { table.edit(); });
}

}  // namespace registers
