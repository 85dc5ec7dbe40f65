#include "app/gui/function_windows.h"

#include "chart/windows/account_register_window.h"
#include "chart/windows/branch_register_window.h"
#include "chart/windows/business_register_window.h"
#include "chart/windows/chart_listing_window.h"
#include "chart/windows/chart_transfer_window.h"
#include "chart/windows/contract_accounts_window.h"
#include "chart/windows/cost_centre_register_window.h"
#include "chart/windows/history_listing_window.h"
#include "chart/windows/history_register_window.h"
#include "chart/windows/level_register_window.h"
#include "chart/windows/location_register_window.h"
#include "reporting/windows/desktop_printing.h"
#include "session/windows/function_window_registry.h"

#include <QCoreApplication>

#include <memory>

namespace {

// The report printer of the program's session, over the desktop's printing
// pieces, so that the print settings and the print-type dialog keep the
// last choice from one report to the next. Made when the first report
// runs, freed when the program quits.
reporting::ReportPrinter& sessionReportPrinter(session::SessionContext& session, Ui& ui)
{
    struct Printing {
        reporting::DesktopPrinting desktop;
        std::unique_ptr<reporting::ReportPrinter> printer;
        const session::SessionContext* session = nullptr;
    };
    static Printing* printing = nullptr;
    if (!printing) {
        printing = new Printing;
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, [] {
            delete printing;
            printing = nullptr;
        });
    }
    if (printing->session != &session) {
        printing->printer = std::make_unique<reporting::ReportPrinter>(session, ui, printing->desktop.services());
        printing->session = &session;
    }
    return *printing->printer;
}

} // namespace

void registerFunctionWindows(session::FunctionWindowRegistry& registry)
{
    chart::registerAccountRegisterWindow(registry);
    chart::registerLevelRegisterWindows(registry);
    chart::registerHistoryRegisterWindow(registry);
    chart::registerBusinessRegisterWindow(registry);
    chart::registerBranchRegisterWindow(registry);
    chart::registerChartTransferWindow(registry);
    chart::registerContractAccountsWindow(registry);
    chart::registerCostCentreRegisterWindow(registry, sessionReportPrinter);
    chart::registerLocationRegisterWindow(registry);
    chart::registerChartListingWindow(registry, sessionReportPrinter);
    chart::registerHistoryListingWindow(registry, sessionReportPrinter);
}
