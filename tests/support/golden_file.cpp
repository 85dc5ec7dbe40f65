/*
 * Checks report bytes against golden files under CONTABIL_TEST_DATA_DIR, byte for byte. With
 * UPDATE_GOLDEN=1 the golden file is rewritten instead. Otherwise a mismatch saves the actual
 * bytes beside the test program and reports the first differing line, found by splitting both on
 * LF and shown through visibleLine.
 */
#include "support/golden_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace testing_support {

namespace {

QString goldenPath(const QString& relativePath)
{
    return QDir(QStringLiteral(CONTABIL_TEST_DATA_DIR)).filePath(relativePath);
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // Missing folders are created first; the result is true only when the file opened and every
    // byte was written.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Lines end at LF; the CR of a CR LF stays on its line, so that a
// difference in line ends shows.
QList<QByteArray> linesOf(const QByteArray& bytes)
{
    QList<QByteArray> lines = bytes.split('\n');
    // A final LF leaves an empty last piece, which is dropped here, so "a\nb\n" gives two lines.
    // "a\nb" gives the same two lines, and only the byte counts in the message tell them apart.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

}  // namespace

QString visibleLine(const QByteArray& line)
{
    QString text;
    for (const char c : line) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes outside printable ASCII (0x20 to 0x7E) become \x and two lowercase hex digits: CR
        // shows as \x0d, and the UTF-8 pair for é as \xc3\xa9.
        if (byte < 0x20 || byte >= 0x7F)
            text += QStringLiteral("\\x%1").arg(byte, 2, 16, QLatin1Char('0'));
        else
            text += QLatin1Char(c);
    }
    return text;
}

::testing::AssertionResult matchesGoldenFile(const QByteArray& actual, const QString& relativePath)
{
    const QString golden = goldenPath(relativePath);
    // Only the exact value 1 switches to writing.
    if (qEnvironmentVariable("UPDATE_GOLDEN") == QLatin1String("1")) {
        if (!writeFile(golden, actual))
            return ::testing::AssertionFailure() << "could not write " << golden.toStdString();
        return ::testing::AssertionSuccess();
    }

    QFile file(golden);
    if (!file.open(QIODevice::ReadOnly))
        return ::testing::AssertionFailure()
               << "missing golden file " << golden.toStdString() << " (run with UPDATE_GOLDEN=1 to create it)";
    const QByteArray expected = file.readAll();
    if (expected == actual)
        return ::testing::AssertionSuccess();

    const QString actualPath =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("golden-actual/") + relativePath);
    // This is written without checking the result; the message names the path either way.
    writeFile(actualPath, actual);

    const QList<QByteArray> want = linesOf(expected);
    const QList<QByteArray> got = linesOf(actual);
    qsizetype line = 0;
    // Stops at the first line that differs or at the end of the shorter list. When every common
    // line matches, the side that ran out shows <end of file>.
    while (line < want.size() && line < got.size() && want[line] == got[line])
        ++line;
    auto failure = ::testing::AssertionFailure();
    failure << relativePath.toStdString() << " differs from the output (" << expected.size() << " bytes expected, "
            << actual.size() << " written to " << actualPath.toStdString() << ")\n"
            << "first difference on line " << (line + 1) << ":\n"
            << "  expected: "
            << (line < want.size() ? visibleLine(want[line]).toStdString() : std::string("<end of file>")) << "\n"
            << "  actual:   "
            << (line < got.size() ? visibleLine(got[line]).toStdString() : std::string("<end of file>"));
    return failure;
}

}  // namespace testing_support
