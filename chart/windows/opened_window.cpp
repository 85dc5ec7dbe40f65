/*
 * Returns a newly built window if it opened, otherwise deletes it and returns null.
 */
#include "chart/windows/opened_window.h"

#include <QWidget>

namespace chart {

QWidget* openedOrDeleted(QWidget* window, bool opened)
{
    if (opened)
        return window;
    delete window;
    return nullptr;
}

} // namespace chart
