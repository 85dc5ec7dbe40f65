#pragma once

#include "reporting/report_printer.h"
#include "reporting/windows/desktop_printing.h"

#include <memory>

class Ui;

namespace session {
class FunctionWindowRegistry;
struct SessionContext;
}  // namespace session

// The report printer of the signed-on session, over the desktop's printing
// pieces, so that the print settings and the print-type dialog keep the last
// choice from one report to the next. A new session gets a new printer.
class SessionPrinting {
public:
    reporting::ReportPrinter& printerFor(session::SessionContext& session, Ui& ui);

private:
    reporting::DesktopPrinting desktop_;
    std::unique_ptr<reporting::ReportPrinter> printer_;
    const session::SessionContext* session_ = nullptr;
};

// Registers the window of every function the accounting menu opens. An
// entry whose window is not registered is shown disabled by the menu.
// printing must outlive the registry's windows.
void registerFunctionWindows(session::FunctionWindowRegistry& registry, SessionPrinting& printing);
