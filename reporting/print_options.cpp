#include "reporting/print_options.h"

#include "common/errors.h"
#include "reporting/printer_platform.h"
#include "session/session_context.h"

#include <QFileInfo>

namespace reporting {

namespace {

const QString linesOption = QStringLiteral("--lines");
const QString pitchOption = QStringLiteral("--pitch");
const QString modeOption = QStringLiteral("--mode");
const QString orientationOption = QStringLiteral("--orientation");
const QString outputOption = QStringLiteral("--output");
const QString printerOption = QStringLiteral("--printer");

// The value of the option at `index` ("--x v" or "--x=v"), removed with it
// from the arguments; nullopt when the argument is another one.
std::optional<QString> takeValue(QStringList& arguments, qsizetype index, const QString& option)
{
    const QString argument = arguments.at(index);
    if (argument == option) {
        if (index + 1 >= arguments.size())
            throw AppError(QStringLiteral("Falta o valor de ") + option);
        const QString value = arguments.at(index + 1);
        arguments.remove(index, 2);
        return value;
    }
    if (argument.startsWith(option + QLatin1Char('='))) {
        arguments.removeAt(index);
        return argument.mid(option.size() + 1);
    }
    return std::nullopt;
}

QString oneOf(const QString& option, const QString& value, const QStringList& allowed)
{
    const QString lowered = value.trimmed().toLower();
    if (!allowed.contains(lowered))
        throw AppError(QStringLiteral("Valor invalido para %1: %2 (use %3)")
                           .arg(option, value, allowed.join(QLatin1Char('|'))));
    return lowered;
}

}  // namespace

PrintOptions takePrintOptions(QStringList& arguments)
{
    PrintOptions options;
    qsizetype i = 0;
    while (i < arguments.size()) {
        if (auto v = takeValue(arguments, i, linesOption)) {
            bool ok = false;
            const int lines = v->trimmed().toInt(&ok);
            if (!ok || lines < 1 || lines > 999)
                throw AppError(QStringLiteral("Valor invalido para --lines: ") + *v + QStringLiteral(" (1 a 999)"));
            options.lines = lines;
        } else if (auto v = takeValue(arguments, i, pitchOption)) {
            options.pitch = oneOf(pitchOption, *v, {QStringLiteral("normal"), QStringLiteral("compressed")});
        } else if (auto v = takeValue(arguments, i, modeOption)) {
            options.mode = oneOf(modeOption, *v, {QStringLiteral("text"), QStringLiteral("graphic")});
        } else if (auto v = takeValue(arguments, i, orientationOption)) {
            options.orientation =
                oneOf(orientationOption, *v, {QStringLiteral("portrait"), QStringLiteral("landscape")});
        } else if (auto v = takeValue(arguments, i, outputOption)) {
            options.outputFile = *v;
        } else if (auto v = takeValue(arguments, i, printerOption)) {
            options.printer = *v;
        } else {
            ++i;
        }
    }
    return options;
}

void applyPrintOptions(const PrintOptions& options, PrintSettings& settings, session::SessionContext& session,
                       const SystemPrinters* systemPrinters)
{
    if (options.outputFile.isEmpty() == options.printer.isEmpty())
        throw AppError(QStringLiteral("Informe --output ARQUIVO ou --printer IMPRESSORA (um dos dois)"));
    if (!options.printer.isEmpty() && !(systemPrinters && systemPrinters->hasQueue(options.printer)))
        throw AppError(QStringLiteral("Impressora nao encontrada: ") + options.printer);

    if (options.pitch)
        session.printerPitchCode = *options.pitch == QLatin1String("compressed") ? compressedPitch : normalPitch;
    else if (session.printerPitchCode.isEmpty())
        session.printerPitchCode = normalPitch;
    const bool compressed = session.printerPitchCode == compressedPitch;

    const bool graphic = options.mode && *options.mode == QLatin1String("graphic");
    const bool landscape = options.orientation && *options.orientation == QLatin1String("landscape");
    settings.mode = graphic ? PrintMode::Graphic : PrintMode::Text;
    settings.orientation = landscape ? Orientation::Landscape : Orientation::Portrait;
    if (options.lines)
        settings.linesPerPage = *options.lines;
    else if (graphic)
        settings.linesPerPage = compressed ? 99 : landscape ? 58 : 66;
    else
        settings.linesPerPage = 66;

    settings.target = PrintTarget::Port;
    const QString file = options.outputFile.isEmpty() ? QString() : QFileInfo(options.outputFile).absoluteFilePath();
    settings.printerName = file.isEmpty() ? options.printer : file;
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
