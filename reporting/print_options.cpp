/*
 * Turns the report options of the command line into print settings. takePrintOptions pulls the
 * known options and their values out of the argument list and leaves every other argument, in its
 * order, for the caller. applyPrintOptions then writes the settings as the print-type dialog would
 * for the same choice. It checks a --printer name against the system printers it is given.
 */
#include "reporting/print_options.h"

#include "common/errors.h"
#include "common/option_reader.h"
#include "reporting/printer_platform.h"

#include <QFileInfo>

namespace reporting {

namespace {

const QString linesOption = QStringLiteral("--lines");
const QString pitchOption = QStringLiteral("--pitch");
const QString modeOption = QStringLiteral("--mode");
const QString orientationOption = QStringLiteral("--orientation");
const QString outputOption = QStringLiteral("--output");
const QString printerOption = QStringLiteral("--printer");

}  // namespace

// Each pass takes either one known option with its value or one other argument unchanged. When an
// option is repeated, the later value overwrites the earlier one.
PrintOptions takePrintOptions(QStringList& arguments)
{
    PrintOptions options;
    QStringList others;
    OptionReader reader(arguments);
    while (!reader.atEnd()) {
        if (auto v = reader.takeValue(linesOption))
            options.lines = parseIntegerInRange(linesOption, *v, 1, 999);
        else if (auto v = reader.takeValue(pitchOption))
            options.pitch = parseChoice(pitchOption, *v, {QStringLiteral("normal"), QStringLiteral("compressed")});
        else if (auto v = reader.takeValue(modeOption))
            options.mode = parseChoice(modeOption, *v, {QStringLiteral("text"), QStringLiteral("graphic")});
        else if (auto v = reader.takeValue(orientationOption))
            options.orientation =
                parseChoice(orientationOption, *v, {QStringLiteral("portrait"), QStringLiteral("landscape")});
        else if (auto v = reader.takeValue(outputOption))
            options.outputFile = *v;
        else if (auto v = reader.takeValue(printerOption))
            options.printer = *v;
        else
            others << reader.take();
    }
    // The arguments that were not report options become the caller's list.
    arguments = others;
    return options;
}

void applyPrintOptions(const PrintOptions& options, PrintSettings& settings, const SystemPrinters* systemPrinters)
{
    // Exactly one target is allowed: having both empty or both set throws.
    if (options.outputFile.isEmpty() == options.printer.isEmpty())
        throw AppError(QStringLiteral("Informe --output ARQUIVO ou --printer IMPRESSORA (um dos dois)"));
    // A printer name passes only when a SystemPrinters object is given and knows it as a queue.
    // With a null pointer, any --printer fails.
    if (!options.printer.isEmpty() && !(systemPrinters && systemPrinters->hasQueue(options.printer)))
        throw AppError(QStringLiteral("Impressora nao encontrada: ") + options.printer);

    // An explicit pitch wins. Otherwise the settings' pitch code is kept, and only an empty one
    // becomes the normal pitch.
    if (options.pitch)
        settings.pitchCode = *options.pitch == QLatin1String("compressed") ? compressedPitch : normalPitch;
    else if (settings.pitchCode.isEmpty())
        settings.pitchCode = normalPitch;
    const bool compressed = settings.pitchCode == compressedPitch;

    // A missing mode or orientation means text and portrait, whatever the settings held before.
    const bool graphic = options.mode && *options.mode == QLatin1String("graphic");
    const bool landscape = options.orientation && *options.orientation == QLatin1String("landscape");
    settings.mode = graphic ? PrintMode::Graphic : PrintMode::Text;
    settings.orientation = landscape ? Orientation::Landscape : Orientation::Portrait;
    // Example: graphic landscape with the normal pitch gives 58 lines. Graphic with the compressed
    // pitch gives 99 in either orientation. Text gives 66. An explicit --lines overrides all
    // three.
    if (options.lines)
        settings.linesPerPage = *options.lines;
    else if (graphic)
        settings.linesPerPage = compressed ? 99 : landscape ? 58 : 66;
    else
        settings.linesPerPage = 66;

    // This path always sets the port target and never the view or terminal-server target.
    settings.target = PrintTarget::Port;
    // A relative file is made absolute against the current folder, so portPath, which resolves
    // relative ports in the home folder, keeps it unchanged.
    const QString file = options.outputFile.isEmpty() ? QString() : QFileInfo(options.outputFile).absoluteFilePath();
    settings.printerName = file.isEmpty() ? options.printer : file;
    // Graphic output clears the text port and sends pages to the named system printer or to the
    // PDF file. Text output uses the file or printer name as the port and clears both graphic
    // targets.
    if (graphic) {
        settings.outputName.clear();
        settings.systemPrinterName = options.printer;
        settings.pdfFileName = file;
    } else {
        settings.outputName = settings.printerName;
        settings.systemPrinterName.clear();
        settings.pdfFileName.clear();
    }
}

}  // namespace reporting
