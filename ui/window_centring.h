#pragma once

#include <functional>

class QWidget;

namespace ui {

// The first time the window is shown it is centred on the screen, and then
// thenDo runs (when given).
void centreOnFirstShow(QWidget* window, std::function<void()> thenDo = {});

}  // namespace ui
