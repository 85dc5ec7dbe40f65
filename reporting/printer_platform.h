#pragma once

#include "reporting/print_settings.h"

#include <QString>
#include <QStringList>

namespace session {
struct SessionContext;
}

namespace reporting {

class PageGrid;

// What the report printer asks of the desktop and the printing system. The
// logic defines these; the desktop program implements them with Qt's
// printing and widgets (reporting/windows), the command line and the tests
// with what they have.

// The print-type dialog, shown modally; on return the settings (and the
// session's pitch code and terminal-server flag) hold the user's choice.
class PrintTypeChooser {
public:
    virtual ~PrintTypeChooser();
    virtual void choose(PrintSettings& settings, session::SessionContext& session) = 0;
};

// One graphic run: what PageEmit draws with.
struct GraphicJob {
    QString title;  // the module name of the session
    Orientation orientation = Orientation::Portrait;
    bool compressed = false;  // the compressed pitch code: 7 points portrait, 8 landscape
    QString printerName;      // empty: the system's default printer
    QString pdfFileName;      // not empty: the pages go into this PDF file instead
};

// Draws pages on the system printer in a fixed-pitch font. Each page is a
// print job of its own; pages for a PDF file are gathered into one document,
// closed by finishRun.
class GraphicPrinter {
public:
    virtual ~GraphicPrinter();
    // Throws AppError when the printer cannot be used.
    virtual void printPage(const PageGrid& grid, int pageLength, int pageWidth, const GraphicJob& job) = 0;
    virtual void finishRun() = 0;
};

// The system's printers.
class SystemPrinters {
public:
    virtual ~SystemPrinters();
    // The entries the print-type dialog lists when there is no Printers.txt,
    // each "<name shown> on <queue>", so that the text after " on " is the
    // port text output goes to.
    virtual QStringList entries() const = 0;
    // True when text for `port` goes to the system printer of that name, as
    // a raw job.
    virtual bool hasQueue(const QString& port) const = 0;
};

// The spool file's way to the user.
class SpoolDesktop {
public:
    virtual ~SpoolDesktop();
    // Opens the spool file with the desktop's program for it (or a viewer).
    virtual void openSpoolFile(const QString& path) = 0;
    // The small progress window of terminal-server spooling.
    virtual void openProgress(const QString& caption) = 0;
    virtual void setProgressCaption(const QString& caption) = 0;
    virtual void closeProgress() = 0;
};

}  // namespace reporting
