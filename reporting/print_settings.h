#pragma once

#include <QChar>
#include <QString>

namespace reporting {

// The pitch codes of the session: the single printer control byte sent
// before every text page.
inline const QString compressedPitch = QString(QChar(0x0F));
inline const QString normalPitch = QString(QChar(0x12));

enum class PrintMode : char {
    Unset = 0,      // before the first choice of the session
    Text = 'T',     // lines of text to a port or a spool file
    Graphic = 'G',  // drawn on the system printer
};

enum class PrintTarget : char {
    Port = 'I',            // the port of the chosen printer entry
    View = 'V',            // a spool file opened on the desktop
    TerminalServer = 'T',  // a spool file on the terminal-server client's drive
};

enum class Orientation : char {
    Unset = 0,
    Portrait = 'R',
    Landscape = 'P',
};

// How the reports come out, as the print-type dialog (or the command line)
// leaves it. One object per session; it keeps the last choice from one
// report to the next. The pitch code and the terminal-server flag are not
// here: they belong to the session context (printerPitchCode,
// terminalServer), which the branch selection sets.
struct PrintSettings {
    PrintMode mode = PrintMode::Unset;
    PrintTarget target = PrintTarget::Port;
    Orientation orientation = Orientation::Unset;
    int linesPerPage = 0;  // 0 until the dialog has run once
    QString printerName;   // the printer entry chosen
    // Where text output goes: the port of the chosen entry (a file or device
    // path, or the name of a system printer that takes raw text), replaced by
    // the spool file's path for the view and terminal-server targets. Empty:
    // the default port of the program settings.
    QString outputName;

    // Graphic output: the system printer chosen in the system print dialog
    // (empty: the system's default printer), or a PDF file that takes the
    // pages in its place.
    QString systemPrinterName;
    QString pdfFileName;
};

}  // namespace reporting
