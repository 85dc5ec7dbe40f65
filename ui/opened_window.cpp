/*
 * Returns the window when it opened; otherwise deletes it and returns null, so the caller is left
 * holding no window.
 */
#include "ui/opened_window.h"

#include <QWidget>

namespace ui {

QWidget* openedOrDeleted(QWidget* window, bool opened)
{
    if (opened)
        return window;
    delete window;
    return nullptr;
}

}  // namespace ui
