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
// leaves it. One object per session, held by the session context and written
// by the report printer; it keeps the last choice from one report to the
// next. The branch selection starts the pitch code, the terminal-server flag
// and the client folder of a new branch.
struct PrintSettings {
    // The printer control byte sent before every text page: normalPitch or
    // compressedPitch (empty before a branch is chosen).
    QString pitchCode;
    // Text spool files go to the terminal-server client's drive (Filial.TermServ,
    // off when Servidor.txt exists, and once the dialog's label is clicked).
    bool terminalServer = false;
    // The client's folder for terminal-server spool files: the branch's
    // DirCobol until the first terminal-server run reads the client's own.
    QString clientFolder;
    // The print-file directory, cleared by the company selection.
    QString printFileDirectory;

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
