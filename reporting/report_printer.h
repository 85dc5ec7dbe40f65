#pragma once

#include "reporting/page_grid.h"
#include "reporting/print_settings.h"
#include "reporting/printer_platform.h"
#include "reporting/text_output.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <string>

class Ui;

namespace session {
struct SessionContext;
}

namespace reporting {

// The desktop pieces a report printer works with. Any may be missing:
// without a chooser the settings stand as they were filled (the command
// line); without a graphic printer graphic output is refused; without a
// spool desktop a view spool file is announced through the Ui port and the
// terminal-server progress goes to its progress texts; without system
// printers every port is a file or device path. They must outlive the
// report printer.
struct PrinterServices {
    PrintTypeChooser* chooser = nullptr;
    GraphicPrinter* graphic = nullptr;
    SpoolDesktop* desktop = nullptr;
    const SystemPrinters* systemPrinters = nullptr;
    std::function<QDateTime()> clock;  // empty: the system clock
};

// The report printer of a session: the print settings, the page grid and
// the page state of the report being composed. One report at a time.
//
// A report runs:
//     if (!printer.choosePrintTypeAndConfirm()) return;   // dialog, "Confirma Emissao"
//     printer.startReport(80);                            // page state of a new run
//     ReportOutput output(printer);                       // OutputOpen
//     for each line:
//         if (printer.currentLine > printer.settings().linesPerPage - margin)
//             header();   // pageEmit, pageClear, currentLine = 1, header lines
//         printer.currentLine += 1;
//         printer.pageWrite(printer.currentLine, column, text) ...
//     printer.pageEmit();                                 // the last page
//     output.close();                                     // OutputClose
// A report with the standard header calls pageHeader(title, subtitle) as
// its header routine.
class ReportPrinter {
public:
    ReportPrinter(session::SessionContext& session, Ui& ui, PrinterServices services = {});
    ~ReportPrinter();
    ReportPrinter(const ReportPrinter&) = delete;
    ReportPrinter& operator=(const ReportPrinter&) = delete;

    PrintSettings& settings() { return settings_; }
    const PrintSettings& settings() const { return settings_; }
    session::SessionContext& session() { return session_; }
    const PageGrid& grid() const { return grid_; }

    // The page state, which the reports drive.
    int currentLine = 0;  // grid line being written
    int pageNumber = 0;   // 0 before the first page
    int pageWidth = 0;    // columns sent per line
    int pageLength = 0;   // lines sent per page

    // ChoosePrintType: the print-type dialog, when there is one.
    void choosePrintType();
    // ChoosePrintType followed by the question "Confirma Emissao"; false on No.
    bool choosePrintTypeAndConfirm();

    // The page state of a new run: page 0, the page length the dialog chose,
    // the report's width, and a current line past the page's end, so that
    // the first detail line starts a page: 99, or one past the page for
    // pages longer than 98 lines.
    void startReport(int width);

    // OutputOpen: text mode decides the spool path when the target needs one
    // and opens the text target; graphic mode only checks that there is a
    // graphic printer. What a failed earlier run left open is dropped first.
    void outputOpen();
    // OutputClose: closes the text target and hands the spool file over
    // (opened on the desktop, or the terminal-server message); in graphic
    // mode ends the graphic document.
    void outputClose();
    // Drops the open output of a run that failed, without handing it over.
    void outputAbandon();

    // PageWrite, PageClear: see PageGrid.
    void pageWrite(int line, int column, const QString& text) { grid_.write(line, column, text); }
    void pageClear() { grid_.clear(); }
    // PageEmit: sends the page when pageNumber is above 0, then adds 1 to it.
    void pageEmit();
    // PageHeader: the standard page header (module and branch, date, maker
    // line, time, title, page, subtitle, rule line); currentLine is left on
    // the rule line.
    void pageHeader(const QString& title, const QString& subtitle = {});

    // The first line the reports' "CurrentLine = 99" stands for.
    static int startLineFor(int linesPerPage);

    // The moment the headers show: the services' clock, else the system's.
    // Reports with a header of their own take their date and time from it.
    QDateTime now() const;

private:
    void openTextTarget();
    QString terminalServerSpoolPath(const QString& name);
    void emitTextPage();
    void emitGraphicPage();
    void handOverSpoolFile();

    session::SessionContext& session_;
    Ui& ui_;
    PrinterServices services_;
    PrintSettings& settings_;  // the session's
    PageGrid grid_;
    std::unique_ptr<TextOutput> output_;
    std::string pageBytes_;
    bool progressOpen_ = false;
    bool graphicRunOpen_ = false;
};

// OutputOpen for the life of a report run: close() is OutputClose; a run
// left by an exception drops its output.
class ReportOutput {
public:
    explicit ReportOutput(ReportPrinter& printer) : printer_(printer) { printer_.outputOpen(); }
    ~ReportOutput()
    {
        if (!closed_)
            printer_.outputAbandon();
    }
    ReportOutput(const ReportOutput&) = delete;
    ReportOutput& operator=(const ReportOutput&) = delete;

    void close()
    {
        closed_ = true;
        printer_.outputClose();
    }

private:
    ReportPrinter& printer_;
    bool closed_ = false;
};

// The message shown when a terminal-server spool file is ready.
QString terminalServerReadyMessage();

}  // namespace reporting
