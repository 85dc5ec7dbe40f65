#pragma once

#include <QEvent>
#include <QObject>

#include <functional>

class QWidget;

namespace entries {

// Runs an action when a control gets the focus (QEvent::FocusIn) or loses
// it (QEvent::FocusOut) within its window: the focus going to or coming
// from another window (a message box) or a list's popup does not count.
class FocusChangeAction : public QObject {
public:
    FocusChangeAction(QWidget* widget, QEvent::Type type, std::function<void()> action);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QEvent::Type type_;
    std::function<void()> action_;
};

}  // namespace entries
