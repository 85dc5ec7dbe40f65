#pragma once

#include "common/ui_port.h"

#include <QLabel>
#include <QPointer>

namespace ui {

// The Ui of a batch window's run: messages and questions go to the
// program's Ui; progress texts go to the window's own progress line (or
// nowhere without one), with the pending events processed except user
// input, so that the window repaints while the run goes on.
class ProgressLineUi : public Ui {
public:
    ProgressLineUi(Ui& messages, QLabel* line) : messages_(messages), line_(line) {}

    void info(const QString& text, const QString& caption) override { messages_.info(text, caption); }
    void warning(const QString& text, const QString& caption) override { messages_.warning(text, caption); }
    void error(const QString& text, const QString& caption) override { messages_.error(text, caption); }
    bool confirm(const QString& text, const QString& caption, MessageKind kind) override
    {
        return messages_.confirm(text, caption, kind);
    }
    bool okCancel(const QString& text, const QString& caption) override { return messages_.okCancel(text, caption); }
    std::optional<QString> input(const QString& caption, const QString& prompt, const QString& defaultValue,
                                 bool password) override
    {
        return messages_.input(caption, prompt, defaultValue, password);
    }
    void progress(const QString& text) override;
    bool answersAutomatically() const override { return messages_.answersAutomatically(); }

private:
    Ui& messages_;
    QPointer<QLabel> line_;
};

}  // namespace ui
