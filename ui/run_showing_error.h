#pragma once

#include "common/errors.h"
#include "common/ui_port.h"

#include <QString>

#include <exception>

namespace ui {

// Runs an action of a window; an exception it throws is shown as an error
// and goes no further. False when it threw.
template <typename Action>
bool runShowingError(Ui& ui, Action&& action)
{
    try {
        action();
        return true;
    } catch (const std::exception& e) {
        ui.error(failureText(e));
        return false;
    }
}

}  // namespace ui
