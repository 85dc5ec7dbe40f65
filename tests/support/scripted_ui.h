#pragma once

#include "common/ui_port.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <optional>
#include <vector>

// The Ui port of tests: records every message and question shown, and
// answers questions from a script, in order. A question that has no
// scripted answer, or whose kind or text does not match the next entry,
// fails the running test and is answered No / Cancel (the entry stays).
// Entries left unanswered fail the test when the ScriptedUi is destroyed.
class ScriptedUi : public Ui {
public:
    enum class Shown { Info, Warning, Error, Confirm, OkCancel, Input };

    struct Message {
        Shown shown;
        MessageKind kind;  // how it was shown: Info, Warning, Error or the kind of a question
        QString caption;
        QString text;  // the prompt for an input
    };

    ScriptedUi() = default;
    ~ScriptedUi() override;
    ScriptedUi(const ScriptedUi&) = delete;
    ScriptedUi& operator=(const ScriptedUi&) = delete;

    // The next question must contain textPart (an empty part matches any).
    void expectConfirm(const QString& textPart, bool answer);
    void expectOkCancel(const QString& textPart, bool ok);
    void expectInput(const QString& promptPart, std::optional<QString> answer);

    const std::vector<Message>& messages() const { return messages_; }
    QStringList messageTexts() const;
    // The last message or question; fails the test when there was none.
    Message lastMessage() const;
    bool hasMessage(const QString& text) const;
    bool hasMessageContaining(const QString& textPart) const;
    const QStringList& progressTexts() const { return progress_; }
    void clearMessages();

    // Fails the test for each scripted answer not yet used and forgets them.
    bool verifyAllAnswered();

    void info(const QString& text, const QString& caption = {}) override;
    void warning(const QString& text, const QString& caption = {}) override;
    void error(const QString& text, const QString& caption = {}) override;
    bool confirm(const QString& text, const QString& caption = {}, MessageKind kind = MessageKind::Question) override;
    bool okCancel(const QString& text, const QString& caption = {}) override;
    std::optional<QString> input(const QString& caption, const QString& prompt, const QString& defaultValue = {},
                                 bool password = false) override;
    void progress(const QString& text) override;

private:
    struct Expected {
        Shown shown;
        QString textPart;
        bool answer = false;  // Yes / OK; for an input: typed (not cancelled)
        QString inputText;
    };

    // True when the next entry answers this question; otherwise fails the test.
    bool nextEntryMatches(Shown shown, const QString& text);
    // The next entry's Yes/OK answer, consumed; false after a failure.
    bool takeAnswer(Shown shown, const QString& text);

    std::vector<Message> messages_;
    QStringList progress_;
    std::deque<Expected> script_;
};
