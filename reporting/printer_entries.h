#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace reporting {

class SystemPrinters;

// The printer choice of the print-type dialog: the entries shown and, at the
// same positions, the ports text output goes to.
struct PrinterLists {
    QStringList entries;
    QStringList ports;
};

// The file of printer entries in the home folder.
inline const QString printersFileName = QStringLiteral("Printers.txt");

// The lines of the home folder's Printers.txt (UTF-8, or Windows-1252 when it
// is not valid UTF-8), each at once an entry and its port; nullopt when the
// file does not exist or cannot be read.
std::optional<QStringList> readPrintersFile(const QString& homeFolder);

// The port of a system printer entry: the text after " on " (at most 50
// characters) with every ":" removed; an entry without " on " gives its text
// from the fourth character on.
QString portOfSystemEntry(const QString& entry);

// Printers.txt when there is one, otherwise the system's printers.
PrinterLists loadPrinterLists(const QString& homeFolder, const SystemPrinters* systemPrinters);

}  // namespace reporting
