/*
 * Implements the two text targets behind TextOutput: a file or device written unbuffered, and a
 * raw job piped into the lp command. Both constructors record an opening failure instead of
 * throwing, and write reports it as OutputError with the target's name, so creating a target never
 * fails by itself. close finishes the stream and reports a failed flush or a failed lp run. After
 * close, write throws and a second close returns at once.
 */
#include "reporting/text_output.h"

#include <QFile>
#include <QProcess>

namespace reporting {

TextOutput::~TextOutput() = default;

namespace {

QString writeErrorText(const QString& name, const QString& reason)
{
    return QStringLiteral("Erro de gravacao em %1: %2").arg(name, reason);
}

class FileOutput : public TextOutput {
public:
    explicit FileOutput(const QString& path) : file_(path)
    {
        // Unbuffered: every page goes out in one write.
        if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
            openError_ = file_.errorString();
    }

    void write(std::string_view bytes) override
    {
        if (!openError_.isEmpty())
            throw OutputError(writeErrorText(file_.fileName(), openError_));
        if (!file_.isOpen())
            throw OutputError(writeErrorText(file_.fileName(), QStringLiteral("arquivo fechado")));
        // A short write counts as a failure, with QFile's error string as the reason.
        const qint64 written = file_.write(bytes.data(), qint64(bytes.size()));
        if (written != qint64(bytes.size()))
            throw OutputError(writeErrorText(file_.fileName(), file_.errorString()));
    }

    void close() override
    {
        if (!file_.isOpen())
            return;
        // The flush result is taken before close so its failure can still be reported once the
        // file is closed.
        const bool flushed = file_.flush();
        file_.close();
        if (!flushed)
            throw OutputError(writeErrorText(file_.fileName(), file_.errorString()));
    }

private:
    QFile file_;
    QString openError_;
};

class PrinterOutput : public TextOutput {
public:
    PrinterOutput(const QString& queue, const QString& title) : queue_(queue)
    {
        // Merged channels let the failure message at close read lp's error output together with
        // its standard output.
        process_.setProcessChannelMode(QProcess::MergedChannels);
        process_.start(QStringLiteral("lp"), {QStringLiteral("-d"), queue, QStringLiteral("-o"), QStringLiteral("raw"),
                                              QStringLiteral("-t"), title.isEmpty() ? queue : title});
        if (!process_.waitForStarted())
            openError_ = process_.errorString();
        else
            running_ = true;
    }

    // A target dropped while still running, such as one never closed, has its lp process killed
    // and waited for.
    ~PrinterOutput() override
    {
        if (running_) {
            process_.kill();
            process_.waitForFinished();
        }
    }

    void write(std::string_view bytes) override
    {
        if (!openError_.isEmpty())
            throw OutputError(writeErrorText(queue_, openError_));
        if (!running_)
            throw OutputError(writeErrorText(queue_, QStringLiteral("impressao encerrada")));
        if (process_.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()))
            throw OutputError(writeErrorText(queue_, process_.errorString()));
        // Waits until the page has left the pipe, so a stalled lp shows up as an error at this
        // write rather than later.
        while (process_.bytesToWrite() > 0) {
            if (!process_.waitForBytesWritten())
                throw OutputError(writeErrorText(queue_, process_.errorString()));
        }
    }

    void close() override
    {
        if (!running_)
            return;
        // Cleared first so a second close and the destructor leave the finished or killed process
        // alone.
        running_ = false;
        // Closing the write end gives lp its end of input, so it can finish.
        process_.closeWriteChannel();
        if (!process_.waitForFinished()) {
            process_.kill();
            process_.waitForFinished();
            throw OutputError(writeErrorText(queue_, process_.errorString()));
        }
        if (process_.exitStatus() != QProcess::NormalExit || process_.exitCode() != 0) {
            const QString said = QString::fromLocal8Bit(process_.readAll()).trimmed();
            throw OutputError(writeErrorText(queue_, said.isEmpty() ? process_.errorString() : said));
        }
    }

private:
    QString queue_;
    QProcess process_;
    QString openError_;
    bool running_ = false;
};

}  // namespace

std::unique_ptr<TextOutput> openFileOutput(const QString& path)
{
    return std::make_unique<FileOutput>(path);
}

std::unique_ptr<TextOutput> openPrinterOutput(const QString& queue, const QString& title)
{
    return std::make_unique<PrinterOutput>(queue, title);
}

}  // namespace reporting
