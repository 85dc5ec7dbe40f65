#pragma once

#include <QList>

class QWidget;

namespace session {

// Closes every top-level window of the program (function windows, the
// menu, dialogs) except those kept; popups and tooltips are left alone.
// A window that refuses to close stays open.
void closeOtherWindows(const QList<const QWidget*>& kept);

// Brings the program's windows to the front, restoring minimised ones; the
// active modal dialog, when there is one, ends on top.
void bringWindowsForward();

}  // namespace session
