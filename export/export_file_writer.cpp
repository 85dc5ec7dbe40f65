/*
 * Gathers lines in a buffer and writes them to a QSaveFile in blocks of about 256 KiB. Every
 * failure cancels the save and throws AppError.
 */
#include "export/export_file_writer.h"

#include "common/errors.h"

#include <QDir>

namespace exporting {

namespace {
constexpr qsizetype bufferSize = 1 << 18;
}

ExportFileWriter::ExportFileWriter(const QString& path) : file_(path)
{
    // The extra room lets the buffer go past the threshold by one line without growing.
    buffer_.reserve(bufferSize + 4096);
}

ExportFileWriter::~ExportFileWriter()
{
    // Cancelling leaves any earlier file untouched.
    if (file_.isOpen())
        file_.cancelWriting();
}

void ExportFileWriter::open()
{
    if (!file_.open(QIODevice::WriteOnly))
        fail();
}

void ExportFileWriter::writeLine(const QByteArray& line)
{
    buffer_ += line;
    buffer_ += "\r\n";
    ++lines_;
    if (buffer_.size() >= bufferSize)
        flush();
}

void ExportFileWriter::flush()
{
    if (!buffer_.isEmpty() && file_.write(buffer_) != buffer_.size())
        fail();
    buffer_.clear();
}

void ExportFileWriter::commit()
{
    flush();
    if (!file_.commit())
        fail();
}

void ExportFileWriter::fail()
{
    // The reason is taken before cancelWriting, which would replace it.
    const QString reason = file_.errorString();
    if (file_.isOpen())
        file_.cancelWriting();
    throw AppError(QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                       .arg(QDir::toNativeSeparators(file_.fileName()), reason));
}

}  // namespace exporting
