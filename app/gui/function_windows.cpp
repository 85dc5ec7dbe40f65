/*
 * Builds the desktop's table of function windows and gives the windows that print one shared
 * report printer for each signed-on session. SessionPrinting::printerFor keeps a single
 * ReportPrinter and builds a new one whenever it is asked for a session other than the last one.
 * Print choices therefore carry over from one report to the next within a session.
 * registerFunctionWindows wraps printerFor in a ReportPrinterSource lambda that holds a reference
 * to the SessionPrinting object, so that object must outlive every window the registry opens.
 */
#include "app/gui/function_windows.h"

#include "assets/windows/depreciation_window.h"
#include "assets/windows/fixed_asset_export_window.h"
#include "assets/windows/fixed_asset_listing_window.h"
#include "assets/windows/worksheet_window.h"
#include "balances/windows/balance_update_window.h"
#include "balances/windows/ledger_inquiry_window.h"
#include "balances/windows/ledger_month_inquiry_window.h"
#include "balances/windows/year_end_closing_window.h"
#include "books/windows/balance_sheet_window.h"
#include "books/windows/cash_book_window.h"
#include "books/windows/general_ledger_window.h"
#include "books/windows/income_statement_window.h"
#include "books/windows/journal_book_window.h"
#include "books/windows/statement_classification_window.h"
#include "books/windows/trial_balance_window.h"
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
#include "entries/windows/batch_entry_by_period_window.h"
#include "entries/windows/batch_entry_window.h"
#include "entries/windows/batch_utility_windows.h"
#include "entries/windows/entry_transfer_window.h"
#include "export/windows/export_window.h"
#include "postings/windows/discount_posting_window.h"
#include "postings/windows/factoring_posting_window.h"
#include "postings/windows/invoice_posting_windows.h"
#include "postings/windows/receivable_posting_window.h"
#include "session/windows/function_window_registry.h"

reporting::ReportPrinter& SessionPrinting::printerFor(session::SessionContext& session, Ui& ui)
{
    // The printer is built on first use and rebuilt when the session object's address differs from
    // the one it was built for. Rebuilding destroys the earlier printer, so a reference handed out
    // for a previous session must not be kept.
    if (!printer_ || session_ != &session) {
        // The printer is built with the ui of the first call for a session; later calls for the
        // same session ignore their ui argument. desktop_ is the same object for every printer, so
        // the desktop's printing pieces live as long as SessionPrinting.
        printer_ = std::make_unique<reporting::ReportPrinter>(session, ui, desktop_.services());
        session_ = &session;
    }
    return *printer_;
}

void registerFunctionWindows(session::FunctionWindowRegistry& registry, SessionPrinting& printing)
{
    // The lambda captures printing by reference, so every window that is given it reaches the same
    // SessionPrinting and the same printer.
    const chart::ReportPrinterSource sessionReportPrinter = [&printing](session::SessionContext& session,
                                                                        Ui& ui) -> reporting::ReportPrinter& {
        return printing.printerFor(session, ui);
    };
    // Each call registers the window or windows of its functions. The calls that are passed
    // sessionReportPrinter are the ones handed the shared printer; the others are given only the
    // registry.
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
    entries::registerBatchEntryWindow(registry);
    entries::registerBatchEntryByPeriodWindow(registry);
    entries::registerBatchUtilityWindows(registry);
    balances::registerBalanceUpdateWindow(registry);
    balances::registerYearEndClosingWindow(registry);
    balances::registerLedgerInquiryWindow(registry);
    balances::registerLedgerMonthInquiryWindow(registry);
    entries::registerEntryTransferWindows(registry);
    books::registerTrialBalanceWindows(registry, sessionReportPrinter);
    books::registerGeneralLedgerWindow(registry, sessionReportPrinter);
    books::registerJournalBookWindow(registry, sessionReportPrinter);
    books::registerCashBookWindow(registry, sessionReportPrinter);
    books::registerBalanceSheetWindow(registry, sessionReportPrinter);
    books::registerIncomeStatementWindow(registry, sessionReportPrinter);
    books::registerStatementClassificationWindow(registry);
    exporting::registerExportWindow(registry);
    postings::registerReceivablePostingWindow(registry);
    postings::registerDiscountPostingWindow(registry);
    postings::registerFactoringPostingWindows(registry);
    postings::registerInvoicePostingWindows(registry);
    assets::registerDepreciationWindow(registry);
    assets::registerWorksheetWindow(registry);
    assets::registerFixedAssetListingWindow(registry, sessionReportPrinter);
    assets::registerFixedAssetExportWindow(registry);
}
