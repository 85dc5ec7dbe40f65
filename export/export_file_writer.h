#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>

namespace exporting {

// Writes the lines of a text file in Windows-1252, each ended by CR LF,
// through a buffer, to a temporary file beside the target that takes the
// target's place on commit(). Until then an earlier file of that name stays
// as it was; a writer destroyed without commit leaves nothing behind.
class ExportFileWriter {
public:
    explicit ExportFileWriter(const QString& path);
    ~ExportFileWriter();
    ExportFileWriter(const ExportFileWriter&) = delete;
    ExportFileWriter& operator=(const ExportFileWriter&) = delete;

    // Throws AppError naming the file when it cannot be created or written.
    void open();
    // The line's bytes, already in Windows-1252, without its line end.
    void writeLine(const QByteArray& line);
    void commit();

    qint64 linesWritten() const { return lines_; }

private:
    void flush();
    [[noreturn]] void fail();

    QSaveFile file_;
    QByteArray buffer_;
    qint64 lines_ = 0;
};

}  // namespace exporting
