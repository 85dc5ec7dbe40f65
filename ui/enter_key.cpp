/*
 * Replaces Enter in a widget with an action, through an event filter whose parent is the widget,
 * so the filter is deleted along with it. enterMovesToNextControl uses this to move the focus
 * along the focus chain, skipping controls that cannot take tab focus.
 */
#include "ui/enter_key.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace ui {

EnterKeyAction::EnterKeyAction(QWidget* widget, std::function<void()> action)
    : QObject(widget), action_(std::move(action))
{
    widget->installEventFilter(this);
}

bool EnterKeyAction::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            action_();
            // The key is consumed so that a dialog does not press its default button.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void enterMovesToNextControl(QWidget* widget)
{
    new EnterKeyAction(widget, [widget] {
        QWidget* next = widget->nextInFocusChain();
        // The search stops back at the widget after a full turn, so a chain with no other
        // focusable control leaves the focus where it is.
        while (next && next != widget &&
               (!(next->focusPolicy() & Qt::TabFocus) || !next->isVisible() || !next->isEnabled()))
            next = next->nextInFocusChain();
        if (next)
            next->setFocus(Qt::TabFocusReason);
    });
}

}  // namespace ui
