/*
 * Runs a report and turns any standard exception it throws into an error message on the Ui,
 * returning false.
 */
#include "reporting/report_failure.h"

#include "common/errors.h"
#include "common/ui_port.h"
#include "database/engine_error.h"

namespace reporting {

bool runReportShowingFailure(Ui& ui, const std::function<void()>& report)
{
    try {
        report();
        return true;
    } catch (const std::exception& e) {
        ui.error(failureText(e));
    }
    return false;
}

}  // namespace reporting
