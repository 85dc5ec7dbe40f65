/*
 * Implements the scripted Ui. Every call appends to messages_ (progress texts go to progress_)
 * before any answer is looked up, so unscripted questions are recorded too. Questions take their
 * answer from the front of script_, which the expect methods fill in order. nextEntryMatches
 * checks the kind and that the shown text contains the entry's part, and takeAnswer and input
 * consume the entry only after that check passes. The destructor runs verifyAllAnswered, which
 * fails the test for whatever is left.
 */
#include "support/scripted_ui.h"

#include <gtest/gtest.h>

namespace {

// Names a kind for failure messages; "?" covers a value outside the enumerators.
const char* nameOf(ScriptedUi::Shown shown)
{
    switch (shown) {
    case ScriptedUi::Shown::Info:
        return "info";
    case ScriptedUi::Shown::Warning:
        return "warning";
    case ScriptedUi::Shown::Error:
        return "error";
    case ScriptedUi::Shown::Confirm:
        return "confirm";
    case ScriptedUi::Shown::OkCancel:
        return "okCancel";
    case ScriptedUi::Shown::Input:
        return "input";
    }
    return "?";
}

}  // namespace

ScriptedUi::~ScriptedUi()
{
    verifyAllAnswered();
}

void ScriptedUi::expectConfirm(const QString& textPart, bool answer)
{
    script_.push_back({Shown::Confirm, textPart, answer, {}});
}

void ScriptedUi::expectOkCancel(const QString& textPart, bool ok)
{
    script_.push_back({Shown::OkCancel, textPart, ok, {}});
}

void ScriptedUi::expectInput(const QString& promptPart, std::optional<QString> answer)
{
    // A cancelled input is stored as answer false with empty text.
    script_.push_back({Shown::Input, promptPart, answer.has_value(), answer.value_or(QString())});
}

QStringList ScriptedUi::messageTexts() const
{
    QStringList texts;
    for (const Message& message : messages_)
        texts.append(message.text);
    return texts;
}

ScriptedUi::Message ScriptedUi::lastMessage() const
{
    if (messages_.empty()) {
        ADD_FAILURE() << "ScriptedUi: no message was shown";
        // After the failure an empty Info message comes back, so the caller can go on.
        return {Shown::Info, MessageKind::Info, {}, {}};
    }
    return messages_.back();
}

bool ScriptedUi::hasMessage(const QString& text) const
{
    return messageTexts().contains(text);
}

bool ScriptedUi::hasMessageContaining(const QString& textPart) const
{
    for (const Message& message : messages_)
        if (message.text.contains(textPart))
            return true;
    return false;
}

void ScriptedUi::clearMessages()
{
    // The script is kept; only what was shown is forgotten.
    messages_.clear();
    progress_.clear();
}

bool ScriptedUi::verifyAllAnswered()
{
    for (const Expected& entry : script_)
        ADD_FAILURE() << "ScriptedUi: scripted " << nameOf(entry.shown) << " \"" << entry.textPart.toStdString()
                      << "\" was never asked";
    const bool allAnswered = script_.empty();
    // Clearing the script means a later call, such as the destructor's, does not report the same
    // entries twice.
    script_.clear();
    return allAnswered;
}

void ScriptedUi::info(const QString& text, const QString& caption)
{
    messages_.push_back({Shown::Info, MessageKind::Info, caption, text});
}

void ScriptedUi::warning(const QString& text, const QString& caption)
{
    messages_.push_back({Shown::Warning, MessageKind::Warning, caption, text});
}

void ScriptedUi::error(const QString& text, const QString& caption)
{
    messages_.push_back({Shown::Error, MessageKind::Error, caption, text});
}

bool ScriptedUi::confirm(const QString& text, const QString& caption, MessageKind kind)
{
    messages_.push_back({Shown::Confirm, kind, caption, text});
    return takeAnswer(Shown::Confirm, text);
}

bool ScriptedUi::okCancel(const QString& text, const QString& caption)
{
    messages_.push_back({Shown::OkCancel, MessageKind::Question, caption, text});
    return takeAnswer(Shown::OkCancel, text);
}

std::optional<QString> ScriptedUi::input(const QString& caption, const QString& prompt, const QString&, bool)
{
    messages_.push_back({Shown::Input, MessageKind::Question, caption, prompt});
    // A mismatch answers as a cancel without consuming the entry.
    if (!nextEntryMatches(Shown::Input, prompt))
        return std::nullopt;
    const Expected entry = script_.front();
    script_.pop_front();
    // The matched entry is consumed even when it scripts a cancel.
    if (!entry.answer)
        return std::nullopt;
    return entry.inputText;
}

void ScriptedUi::progress(const QString& text)
{
    progress_.append(text);
}

bool ScriptedUi::nextEntryMatches(Shown shown, const QString& text)
{
    if (script_.empty()) {
        ADD_FAILURE() << "ScriptedUi: unscripted " << nameOf(shown) << " \"" << text.toStdString() << "\"";
        return false;
    }
    const Expected& next = script_.front();
    // The match is made on the text, or the prompt for an input, never on the caption.
    if (next.shown != shown || !text.contains(next.textPart)) {
        ADD_FAILURE() << "ScriptedUi: asked " << nameOf(shown) << " \"" << text.toStdString()
                      << "\" but the script expects " << nameOf(next.shown) << " \"" << next.textPart.toStdString()
                      << "\"";
        return false;
    }
    return true;
}

bool ScriptedUi::takeAnswer(Shown shown, const QString& text)
{
    if (!nextEntryMatches(shown, text))
        return false;
    // The answer is read before pop_front, which destroys the entry.
    const bool answer = script_.front().answer;
    script_.pop_front();
    return answer;
}
