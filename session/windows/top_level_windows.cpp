/*
 * Helpers over QApplication's top-level widgets, limited to plain windows, dialogs and tool
 * windows, so popups, tooltips and splash screens are skipped.
 */
#include "session/windows/top_level_windows.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace session {

namespace {

bool isProgramWindow(const QWidget* widget)
{
    switch (widget->windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Tool:
        return true;
    default:
        return false;
    }
}

}  // namespace

void closeOtherWindows(const QList<const QWidget*>& kept)
{
    // Collected into QPointers first because closing one window may free another, which the second
    // loop then skips.
    QList<QPointer<QWidget>> windows;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (isProgramWindow(widget) && !kept.contains(widget))
            windows.append(widget);
    }
    for (const QPointer<QWidget>& window : windows) {
        if (window)  // closing one may have freed another
            window->close();
    }
}

void bringWindowsForward()
{
    // The last raised window is activated, unless there is a modal widget: it is raised last and
    // activated instead.
    QWidget* last = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (!isProgramWindow(widget) || !widget->isVisible())
            continue;
        if (widget->isMinimized())
            widget->showNormal();
        widget->raise();
        last = widget;
    }
    if (QWidget* modal = QApplication::activeModalWidget()) {
        modal->raise();
        last = modal;
    }
    if (last)
        last->activateWindow();
}

}  // namespace session
