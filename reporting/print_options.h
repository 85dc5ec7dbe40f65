#pragma once

#include "reporting/print_settings.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace reporting {

class SystemPrinters;

// The report options of the command line:
//   --lines N                    lines per page, 1 to 999
//   --pitch normal|compressed
//   --mode text|graphic
//   --orientation portrait|landscape   (graphic output)
//   --output FILE                the text file, or in graphic mode the PDF file
//   --printer NAME               a system printer (raw text, or drawn in graphic mode)
struct PrintOptions {
    std::optional<int> lines;
    std::optional<QString> pitch;
    std::optional<QString> mode;
    std::optional<QString> orientation;
    QString outputFile;
    QString printer;
};

// Takes the report options out of the arguments (as "--lines 66" or
// "--lines=66") and leaves the others. A missing or bad value throws
// UsageError.
PrintOptions takePrintOptions(QStringList& arguments);

// Fills the print settings as the print-type
// dialog would for the same choice; the lines per page default as the dialog
// sets them: 66 for text, and in graphic mode 99 compressed, else 58
// landscape, else 66. One of --output and --printer is required; a printer
// must be one of the system printers. A relative FILE is taken from the
// current folder. Throws AppError.
void applyPrintOptions(const PrintOptions& options, PrintSettings& settings, const SystemPrinters* systemPrinters);

}  // namespace reporting
