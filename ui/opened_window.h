#pragma once

class QWidget;

namespace ui {

// What a window factory of the menu returns for a window that opens its
// tables as it is made: the window when it opened, otherwise nothing (the
// window, which has shown why, is deleted).
QWidget* openedOrDeleted(QWidget* window, bool opened);

}  // namespace ui
