#pragma once

#include "common/ui_port.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QLabel;

// The Ui port of the desktop: message boxes and input dialogs over the
// parent window (the active window when there is none), captioned with the
// application's name when no caption is given.
// Progress texts go to a handler, usually the window's progress label;
// without one they are dropped. After each progress text the pending
// events are processed except user input, so that labels repaint while a
// run goes on and no click can start a second action or close the window
// under the running one.
class MessageBoxUi : public Ui {
public:
    explicit MessageBoxUi(QWidget* parent = nullptr);

    void setProgressHandler(std::function<void(const QString&)> handler);
    // Shows progress texts in the label (as long as the label lives).
    void setProgressLabel(QLabel* label);

    void info(const QString& text, const QString& caption = {}) override;
    void warning(const QString& text, const QString& caption = {}) override;
    void error(const QString& text, const QString& caption = {}) override;
    bool confirm(const QString& text, const QString& caption = {}, MessageKind kind = MessageKind::Question) override;
    bool okCancel(const QString& text, const QString& caption = {}) override;
    std::optional<QString> input(const QString& caption, const QString& prompt, const QString& defaultValue = {},
                                 bool password = false) override;
    void progress(const QString& text) override;

private:
    QWidget* parentWidget() const;

    QPointer<QWidget> parent_;
    std::function<void(const QString&)> progressHandler_;
};
