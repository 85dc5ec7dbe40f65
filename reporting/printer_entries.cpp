/*
 * Builds the printer choices of the print-type dialog. When the home folder's Printers.txt can be
 * read, each of its lines is both an entry and its port. Otherwise the lists come from the
 * system's printers, with each port cut out of its entry text.
 */
#include "reporting/printer_entries.h"

#include "common/cp1252.h"
#include "common/text_helpers.h"
#include "reporting/printer_platform.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

namespace reporting {

namespace {

// The whole text is decoded as UTF-8 first. Any invalid sequence makes the whole byte array decode
// again as Windows-1252.
QString decodeText(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    return utf8.hasError() ? fromCp1252(bytes) : text;
}

}  // namespace

std::optional<QStringList> readPrintersFile(const QString& homeFolder)
{
    QFile file(QDir(homeFolder).filePath(printersFileName));
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QString text = decodeText(file.readAll());
    // CRLF is replaced first, so the pair does not become two line ends.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = text.split(QLatin1Char('\n'));
    // A final line end closes the last line; it does not start an empty one.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString portOfSystemEntry(const QString& entry)
{
    const int on = substringPosition(entry, QStringLiteral(" on "));
    // Example: in "HP on LPT1:" the " on " is at position 3, so mid(6, 50) gives "LPT1:" and then
    // "LPT1". A position of 0 means there is no " on ".
    if (on == 0)
        return entry.mid(3);
    return removeChar(entry.mid(on - 1 + 4, 50), QLatin1Char(':'));
}

PrinterLists loadPrinterLists(const QString& homeFolder, const SystemPrinters* systemPrinters)
{
    PrinterLists lists;
    // An empty Printers.txt still yields an empty list rather than nullopt, so the system printers
    // are not consulted.
    if (const std::optional<QStringList> lines = readPrintersFile(homeFolder)) {
        lists.entries = *lines;
        lists.ports = *lines;
        return lists;
    }
    // With a null SystemPrinters pointer, both lists stay empty.
    if (systemPrinters) {
        for (const QString& entry : systemPrinters->entries()) {
            lists.entries.append(entry);
            lists.ports.append(portOfSystemEntry(entry));
        }
    }
    return lists;
}

}  // namespace reporting
