/*
 * TerminalUi carries messages, questions, text input and progress over C stdio streams. A progress
 * line is redrawn in place and is closed with a newline by endProgressLine before any other
 * output, including in the destructor. Questions are answered without reading when assumeYes is
 * set or input is not a terminal. Hidden input turns echo off through EchoOff only while readLine
 * runs.
 */
#include "common/terminal_ui.h"

#include "common/text_helpers.h"

#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr qint64 ProgressIntervalMs = 100;

QString withCaption(const QString& text, const QString& caption)
{
    const QString body = normalizedLineBreaks(text);
    return caption.isEmpty() ? body : caption + QStringLiteral(": ") + body;
}

// Turns the terminal's echo off for its lifetime.
class EchoOff {
public:
    explicit EchoOff(int fd) : fd_(fd)
    {
        // tcgetattr fails on a stream that is not a terminal; then nothing changes and the
        // destructor restores nothing.
        active_ = tcgetattr(fd_, &saved_) == 0;
        if (active_) {
            termios quiet = saved_;
            quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
            // TCSAFLUSH also drops input typed but not yet read.
            tcsetattr(fd_, TCSAFLUSH, &quiet);
        }
    }
    ~EchoOff()
    {
        if (active_)
            tcsetattr(fd_, TCSAFLUSH, &saved_);
    }
    EchoOff(const EchoOff&) = delete;
    EchoOff& operator=(const EchoOff&) = delete;

private:
    int fd_;
    bool active_ = false;
    termios saved_{};
};

}  // namespace

TerminalUi::TerminalUi(bool assumeYes, std::FILE* in, std::FILE* out)
    : assumeYes_(assumeYes), in_(in), out_(out), inIsTerminal_(isatty(fileno(in)) == 1),
      outIsTerminal_(isatty(fileno(out)) == 1)
{
}

TerminalUi::~TerminalUi()
{
    endProgressLine();
}

void TerminalUi::info(const QString& text, const QString& caption)
{
    writeMessage(text, caption);
}

void TerminalUi::warning(const QString& text, const QString& caption)
{
    writeMessage(text, caption);
}

void TerminalUi::error(const QString& text, const QString& caption)
{
    writeMessage(text, caption);
}

bool TerminalUi::confirm(const QString& text, const QString& caption, MessageKind)
{
    return ask(text, caption);
}

bool TerminalUi::okCancel(const QString& text, const QString& caption)
{
    return ask(text, caption);
}

std::optional<QString> TerminalUi::input(const QString& caption, const QString& prompt, const QString& defaultValue,
                                         bool password)
{
    endProgressLine();
    QString question = withCaption(prompt, caption);
    // A password's default is not shown.
    if (!defaultValue.isEmpty() && !password)
        question += QStringLiteral(" [%1]").arg(defaultValue);
    write(question + QStringLiteral(": "));
    const std::optional<QString> line = readLine(password);
    // Hidden input echoes no Enter, and end of input leaves the cursor mid-line, so a newline is
    // added in both cases.
    if (password || !line)
        write(QStringLiteral("\n"));
    if (!line)
        return std::nullopt;
    // An empty line takes the default value.
    return line->isEmpty() ? defaultValue : *line;
}

void TerminalUi::progress(const QString& text)
{
    // Output that is not a terminal gets no progress, so files and pipes stay free of carriage
    // returns and escapes.
    if (!outIsTerminal_)
        return;
    // Updates within 100 ms of the last shown one are dropped; the first is always shown.
    if (progressShown_ && sinceProgress_.isValid() && sinceProgress_.elapsed() < ProgressIntervalMs)
        return;
    sinceProgress_.start();
    QString line = normalizedLineBreaks(text);
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // '\r' goes to the start of the line and ESC [K erases the old text.
    write(QStringLiteral("\r\x1b[K") + line);
    progressShown_ = true;
}

bool TerminalUi::answersAutomatically() const
{
    return assumeYes_ || !inIsTerminal_;
}

void TerminalUi::writeMessage(const QString& text, const QString& caption)
{
    endProgressLine();
    write(withCaption(text, caption) + QLatin1Char('\n'));
}

bool TerminalUi::ask(const QString& text, const QString& caption)
{
    endProgressLine();
    const QString question = withCaption(text, caption) + QStringLiteral(" [S/N] ");
    if (assumeYes_ || !inIsTerminal_) {
        // The automatic answer is written after the question so the output records it; input that
        // is not a terminal answers N unless assumeYes.
        write(question + (assumeYes_ ? QStringLiteral("S\n") : QStringLiteral("N\n")));
        return assumeYes_;
    }
    for (;;) {
        write(question);
        const std::optional<QString> answer = readLine(false);
        if (!answer) {
            write(QStringLiteral("\n"));
            return false;
        }
        const QString reply = answer->trimmed().toUpper();
        if (reply == QLatin1String("S") || reply == QLatin1String("SIM"))
            return true;
        // An empty reply means no; any other unrecognised reply asks again.
        if (reply.isEmpty() || reply == QLatin1String("N") || reply == QLatin1String("NAO") ||
            reply == QStringLiteral("NÃO"))
            return false;
    }
}

void TerminalUi::write(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), out_);
    // Flushed at once so a prompt shows before the read that waits for it.
    std::fflush(out_);
}

void TerminalUi::endProgressLine()
{
    if (progressShown_) {
        write(QStringLiteral("\n"));
        progressShown_ = false;
    }
}

std::optional<QString> TerminalUi::readLine(bool hidden)
{
    std::optional<EchoOff> echoOff;
    if (hidden && inIsTerminal_)
        echoOff.emplace(fileno(in_));
    char* buffer = nullptr;
    std::size_t capacity = 0;
    // getline allocates the buffer, which std::free releases below even when nothing was read.
    const ssize_t length = getline(&buffer, &capacity, in_);
    std::optional<QString> line;
    if (length >= 0) {
        QByteArray bytes(buffer, length);
        // Drops '\n' and a '\r' before it, so CRLF lines read the same.
        while (bytes.endsWith('\n') || bytes.endsWith('\r'))
            bytes.chop(1);
        line = QString::fromUtf8(bytes);
        // The read bytes are overwritten before the buffer is freed, so typed text such as a
        // password does not remain in released memory.
        std::fill(buffer, buffer + length, '\0');
    }
    std::free(buffer);
    return line;
}
