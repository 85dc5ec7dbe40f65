/*
 * Two helpers for the chart registers: the filter text for one branch, e.g. "Filial = 3" for
 * branch 3, and a record delete that shows an engine error in ui and returns false instead of
 * letting the exception out.
 */
#include "chart/register_browser.h"

#include "common/ui_port.h"
#include "database/engine_error.h"

namespace chart {

QString branchFilter(int branchCode)
{
    return QStringLiteral("Filial = %1").arg(branchCode);
}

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

} // namespace chart
