/*
 * Watches a widget for one focus event type and runs the action. Focus moves caused by another
 * window or a popup are left out. The filter is a child of the widget, so it is deleted with it.
 */
#include "entries/windows/focus_change_action.h"

#include <QFocusEvent>
#include <QWidget>

namespace entries {

FocusChangeAction::FocusChangeAction(QWidget* widget, QEvent::Type type, std::function<void()> action)
    : QObject(widget), type_(type), action_(std::move(action))
{
    widget->installEventFilter(this);
}

bool FocusChangeAction::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == type_) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // The event still goes on to the widget either way.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            action_();
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace entries
