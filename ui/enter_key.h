#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace ui {

// Runs an action when Enter (or Return) is pressed in a widget, in place of
// what the widget or its dialog would do with it (a dialog would otherwise
// press its default button).
class EnterKeyAction : public QObject {
public:
    EnterKeyAction(QWidget* widget, std::function<void()> action);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> action_;
};

// Enter in the widget moves the focus to the next control.
void enterMovesToNextControl(QWidget* widget);

}  // namespace ui
