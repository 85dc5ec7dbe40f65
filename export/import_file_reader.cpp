/*
 * Opens a pipe-separated file, decides its encoding once and then hands out lines. Lines go into a
 * buffer the caller reuses. The encoding check reads the whole file, so the constructor rewinds
 * afterwards to the first line, past a byte order mark if there is one. Read failures throw
 * AppError naming the file.
 */
#include "export/import_file_reader.h"

#include "common/cp1252.h"
#include "common/errors.h"

#include <QDir>

namespace exporting {

namespace {
constexpr qint64 chunkSize = 1 << 20;
}

ImportFileReader::ImportFileReader(const QString& path) : file_(path)
{
    if (!file_.open(QIODevice::ReadOnly))
        fail();
    size_ = file_.size();
    // This check reads the file to its end, so rewind() must follow.
    utf8_ = detectUtf8();
    rewind();
}

bool ImportFileReader::detectUtf8()
{
    const QByteArray head = file_.peek(3);
    // With a byte order mark, lines start after its 3 bytes.
    if (head == QByteArrayLiteral("\xEF\xBB\xBF")) {
        start_ = 3;
        return true;
    }
    // A stateful decoder accepts a multi-byte letter split across two chunks.
    QStringDecoder stateful(QStringDecoder::Utf8);
    bool beyondAscii = false;
    while (true) {
        const QByteArray chunk = file_.read(chunkSize);
        if (chunk.isEmpty())
            break;
        beyondAscii = beyondAscii || !isAscii(chunk);
        const QString decoded = stateful(chunk);
        Q_UNUSED(decoded);
        if (stateful.hasError())
            return false;
    }
    // A file of only ASCII counts as not UTF-8; text() reads ASCII the same either way.
    return beyondAscii;
}

void ImportFileReader::rewind()
{
    if (!file_.seek(start_))
        fail();
    lineNumber_ = 0;
}

bool ImportFileReader::next(QByteArray& line)
{
    if (file_.atEnd())
        return false;
    // Into the caller's buffer, which keeps its room from line to line:
    // a file of a million lines would otherwise allocate a million times.
    if (line.capacity() < 1024)
        line.reserve(1024);
    // The whole capacity is made usable, so readLine can fill it before the buffer grows.
    line.resize(line.capacity());
    qsizetype used = 0;
    for (;;) {
        const qint64 read = file_.readLine(line.data() + used, line.size() - used);
        if (read < 0) {
            if (file_.error() != QFileDevice::NoError)
                fail();
            break;
        }
        used += read;
        // The line ends at a newline or at the end of the file; otherwise it was cut short by the
        // room, which then doubles.
        if ((used > 0 && line.at(used - 1) == '\n') || file_.atEnd())
            break;
        line.resize(line.size() * 2);
    }
    line.truncate(used);
    ++lineNumber_;
    if (line.endsWith('\n'))
        line.chop(1);
    if (line.endsWith('\r'))
        line.chop(1);
    return true;
}

QString ImportFileReader::text(QByteArrayView bytes) const
{
    // Pure ASCII needs no decoding, whatever the encoding.
    if (isAscii(bytes))
        return QString::fromLatin1(bytes);
    if (utf8_)
        return QString::fromUtf8(bytes);
    return fromCp1252(bytes.toByteArray());
}

void ImportFileReader::fail()
{
    throw AppError(QStringLiteral("Não foi possível ler o arquivo %1: %2")
                       .arg(QDir::toNativeSeparators(file_.fileName()), file_.errorString()));
}

}  // namespace exporting
