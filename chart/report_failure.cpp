/*
 * Runs a report callback and turns an AppError or db::EngineError it throws into an error message
 * in ui, returning whether the report finished; any other exception passes on to the caller.
 */
#include "chart/report_failure.h"

#include "common/errors.h"
#include "common/ui_port.h"
#include "database/engine_error.h"

namespace chart {

bool runReportShowingFailure(Ui& ui, const std::function<void()>& report)
{
    try {
        report();
        return true;
    } catch (const AppError& e) {
        ui.error(e.fullText());
    } catch (const db::EngineError& e) {
        ui.error(e.message());
    }
    return false;
}

} // namespace chart
