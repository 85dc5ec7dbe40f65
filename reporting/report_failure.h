#pragma once

#include <functional>

class Ui;

namespace reporting {

// Runs a report of the chart; a failure is shown as an error (an AppError
// with its contexts, an engine error with the engine's message). False when
// it failed.
bool runReportShowingFailure(Ui& ui, const std::function<void()>& report);

}  // namespace reporting
