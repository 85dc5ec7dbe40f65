#pragma once

#include "common/ui_port.h"

#include <QElapsedTimer>

#include <cstdio>

// The Ui port of the command line. Messages and questions go to `out`
// (stderr by default, so that reports and query results on stdout stay
// clean), each prefixed with its caption when it has one.
//  - confirm/okCancel: Yes when built with assumeYes (the --yes flag);
//    otherwise asked as "[S/N]" when `in` is a terminal; otherwise No. The
//    question and the answer taken are always written.
//  - input: read as one line from `in` (a terminal or a pipe), an empty line
//    giving the default; end of input is a cancel. A password is read without
//    echo on a terminal and is never written back.
//  - progress: on a terminal, one line rewritten in place (at most ten times a
//    second); otherwise nothing.
class TerminalUi : public Ui {
public:
    explicit TerminalUi(bool assumeYes, std::FILE* in = stdin, std::FILE* out = stderr);
    ~TerminalUi() override;

    void info(const QString& text, const QString& caption = {}) override;
    void warning(const QString& text, const QString& caption = {}) override;
    void error(const QString& text, const QString& caption = {}) override;
    bool confirm(const QString& text, const QString& caption = {}, MessageKind kind = MessageKind::Question) override;
    bool okCancel(const QString& text, const QString& caption = {}) override;
    std::optional<QString> input(const QString& caption, const QString& prompt, const QString& defaultValue = {},
                                 bool password = false) override;
    void progress(const QString& text) override;
    // With assumeYes, or when `in` is not a terminal.
    bool answersAutomatically() const override;

private:
    void writeMessage(const QString& text, const QString& caption);
    bool ask(const QString& text, const QString& caption);
    void write(const QString& text);
    void endProgressLine();
    std::optional<QString> readLine(bool hidden);

    bool assumeYes_;
    std::FILE* in_;
    std::FILE* out_;
    bool inIsTerminal_;
    bool outIsTerminal_;
    bool progressShown_ = false;
    QElapsedTimer sinceProgress_;
};
