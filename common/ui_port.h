#pragma once

#include <QString>

#include <optional>

enum class MessageKind { Info, Warning, Error, Question };

// Every message box, question, input box and progress text of the program
// goes through this port: the desktop shows boxes, the command line writes
// to the terminal, tests answer from a script. Texts may break lines with
// CR (character 13), CR LF or LF.
class Ui {
public:
    virtual ~Ui();

    virtual void info(const QString& text, const QString& caption = {}) = 0;
    virtual void warning(const QString& text, const QString& caption = {}) = 0;
    virtual void error(const QString& text, const QString& caption = {}) = 0;

    // A Yes/No question; `kind` chooses how it is shown (a question asked as
    // an error with Yes and No, for example). True is Yes.
    virtual bool confirm(const QString& text, const QString& caption = {},
                         MessageKind kind = MessageKind::Question) = 0;
    // An OK/Cancel box; true is OK.
    virtual bool okCancel(const QString& text, const QString& caption = {}) = 0;
    // A line of input; nullopt when cancelled. With `password` what is typed
    // is neither shown nor echoed.
    virtual std::optional<QString> input(const QString& caption, const QString& prompt,
                                         const QString& defaultValue = {}, bool password = false) = 0;
    // The state of a long run ("Lendo saldo anterior... 1234"); pending
    // window events are processed after it.
    virtual void progress(const QString& text) = 0;

    // True when questions are answered without anyone being asked (the
    // command line with --yes, or without a terminal to ask on). Whoever
    // would ask again and again until something changes (a record another
    // workstation holds) must then wait by itself, within a bound, instead.
    virtual bool answersAutomatically() const;
};
