/*
 * Checks the command-line print options. takePrintOptions removes the options it knows from an
 * argument list and leaves the rest in their order, and applyPrintOptions then fills a
 * PrintSettings the way the print dialog would, checking --printer against the given
 * SystemPrinters. Invalid input is reported by throwing AppError with the text shown to the user.
 */
#include "reporting/print_options.h"

#include "common/errors.h"
#include "reporting/printer_platform.h"
#include "session/session_context.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace reporting;

namespace {

// A system with a single printer whose queue is Laser, so only --printer Laser is accepted.
struct OnePrinter : SystemPrinters {
    QStringList entries() const override { return {QStringLiteral("Laser on Laser")}; }
    bool hasQueue(const QString& port) const override { return port == QLatin1String("Laser"); }
};

}  // namespace

TEST(PrintOptions, FillTheSettingsAsTheDialogWould)
{
    struct Case {
        QStringList arguments;
        QStringList left;
        PrintMode mode;
        int lines;
        QString pitch;
        Orientation orientation;
        QString outputName;
        QString systemPrinter;
        QString pdf;
    };
    // A relative --output is expected back as an absolute path under the current directory.
    const QString out = QDir::current().absoluteFilePath(QStringLiteral("out.txt"));
    // Lines default to 66 in text mode. In graphic mode they follow pitch and orientation (99 for
    // compressed, 58 for landscape), --output becomes the PDF file name instead of outputName, and
    // --printer becomes systemPrinterName. Both the --opt value and --opt=value forms are read.
    const std::vector<Case> cases = {
        {{"report", "BALANCETE", "--output", "out.txt"},
         {"report", "BALANCETE"},
         PrintMode::Text,
         66,
         normalPitch,
         Orientation::Portrait,
         out,
         "",
         ""},
        {{"--lines=58", "--pitch", "compressed", "--output", "/tmp/r.txt"},
         {},
         PrintMode::Text,
         58,
         compressedPitch,
         Orientation::Portrait,
         "/tmp/r.txt",
         "",
         ""},
        {{"--printer", "Laser", "--mode", "text"},
         {},
         PrintMode::Text,
         66,
         normalPitch,
         Orientation::Portrait,
         "Laser",
         "",
         ""},
        {{"--mode", "graphic", "--pitch", "compressed", "--output", "/tmp/r.pdf"},
         {},
         PrintMode::Graphic,
         99,
         compressedPitch,
         Orientation::Portrait,
         "",
         "",
         "/tmp/r.pdf"},
        {{"--mode=graphic", "--orientation", "landscape", "--printer", "Laser", "x"},
         {"x"},
         PrintMode::Graphic,
         58,
         normalPitch,
         Orientation::Landscape,
         "",
         "Laser",
         ""},
    };
    const OnePrinter printers;
    for (const Case& c : cases) {
        QStringList arguments = c.arguments;
        PrintSettings settings;
        settings.pitchCode = normalPitch;
        settings.terminalServer = true;  // the command line never spools to a client
        applyPrintOptions(takePrintOptions(arguments), settings, &printers);
        const std::string what = c.arguments.join(' ').toStdString();
        EXPECT_EQ(arguments, c.left) << what;
        EXPECT_EQ(settings.mode, c.mode) << what;
        EXPECT_EQ(settings.linesPerPage, c.lines) << what;
        EXPECT_EQ(settings.pitchCode, c.pitch) << what;
        EXPECT_EQ(settings.orientation, c.orientation) << what;
        EXPECT_EQ(settings.target, PrintTarget::Port) << what;
        EXPECT_EQ(settings.outputName, c.outputName) << what;
        EXPECT_EQ(settings.systemPrinterName, c.systemPrinter) << what;
        EXPECT_EQ(settings.pdfFileName, c.pdf) << what;
    }
}

TEST(PrintOptions, RefusedOptions)
{
    // Lines must lie from 1 to 999, pitch and mode accept only the listed words, an option at the
    // end with no value is refused, exactly one of --output or --printer must be given, and a
    // printer with no queue on the system is refused.
    const std::vector<std::pair<QStringList, QString>> cases = {
        {{"--lines", "0", "--output", "a"}, "Valor inválido para --lines: \"0\" (de 1 a 999)."},
        {{"--lines", "1000", "--output", "a"}, "Valor inválido para --lines: \"1000\" (de 1 a 999)."},
        {{"--pitch", "wide", "--output", "a"}, "Valor inválido para --pitch: \"wide\" (use normal|compressed)."},
        {{"--mode", "pdf", "--output", "a"}, "Valor inválido para --mode: \"pdf\" (use text|graphic)."},
        {{"--output"}, "A opção --output precisa de um valor."},
        {{"--lines", "66"}, "Informe --output ARQUIVO ou --printer IMPRESSORA (um dos dois)"},
        {{"--output", "a", "--printer", "Laser"}, "Informe --output ARQUIVO ou --printer IMPRESSORA (um dos dois)"},
        {{"--printer", "Nenhuma"}, "Impressora nao encontrada: Nenhuma"},
    };
    const OnePrinter printers;
    for (const auto& [arguments, message] : cases) {
        QStringList args = arguments;
        PrintSettings settings;
        try {
            applyPrintOptions(takePrintOptions(args), settings, &printers);
            // Reaching this line means the input was accepted without an exception, which fails
            // the case.
            ADD_FAILURE() << "accepted: " << arguments.join(' ').toStdString();
        } catch (const AppError& e) {
            EXPECT_EQ(e.message(), message);
        }
    }
}
