#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringDecoder>

namespace exporting {

// Reads a pipe-separated file line by line, with its line numbers. The text
// is UTF-8 when the file starts with a UTF-8 byte order mark, or when it is
// valid UTF-8 and holds letters beyond ASCII; any other file is read as
// Windows-1252, as the export writes it. A line may end with CR LF or LF.
class ImportFileReader {
public:
    // Throws AppError naming the file when it cannot be read.
    explicit ImportFileReader(const QString& path);

    bool isUtf8() const { return utf8_; }
    // Back to the first line.
    void rewind();
    // The next line without its line end; false at the end of the file.
    // Throws AppError when the file cannot be read.
    bool next(QByteArray& line);
    qint64 lineNumber() const { return lineNumber_; }
    qint64 position() const { return file_.pos(); }
    qint64 size() const { return size_; }

    // The text of some bytes of a line, in the file's encoding.
    QString text(QByteArrayView bytes) const;

private:
    bool detectUtf8();
    [[noreturn]] void fail();

    QFile file_;
    qint64 size_ = 0;
    bool utf8_ = false;
    qint64 start_ = 0;  // after a byte order mark
    qint64 lineNumber_ = 0;
};

}  // namespace exporting
