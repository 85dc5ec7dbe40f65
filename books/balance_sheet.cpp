/*
 * Runs the balance sheet of the session's branch for one month. It converts the typed month,
 * refuses a branch without level descriptions, then fills the leased CON302 work table with the
 * rolled-up rows. Only then does it ask for the print type, and it prints the rows between
 * starting the report and closing its output.
 */
#include "books/balance_sheet.h"

#include "books/balance_sheet_page.h"
#include "books/balance_sheet_print.h"
#include "books/balance_sheet_rows.h"
#include "books/trial_balance_levels.h"
#include "books/trial_balance_period.h"
#include "common/ui_port.h"
#include "reporting/report_printer.h"
#include "reporting/work_table_lease.h"
#include "session/session_context.h"

namespace books {

BalanceSheet::BalanceSheet(reporting::ReportPrinter& printer, Ui& ui) : printer_(printer), ui_(ui) {}

reporting::ListingOutcome BalanceSheet::run(const BalanceSheetParameters& parameters)
{
    // The typed month serves as both ends of the period; only the converted first end is kept.
    const QString month = TrialBalancePeriod::fromTyped(parameters.month, parameters.month).first;
    session::SessionContext& session = printer_.session();
    if (!hasLevelDescriptions(*session.company, session.branchCode, groupLevels)) {
        ui_.warning(missingLevelDescriptionsMessage());
        return {};
    }
    reporting::WorkTableLease work(*session.company, QStringLiteral("CON302"));
    // Emptied before the build, so that rows of an earlier run never mix with this one's.
    work.empty();
    buildBalanceSheetRows(session, ui_, work.table(), parameters, month);
    // A refused print type returns an empty outcome after the rows are already built.
    if (!printer_.choosePrintTypeAndConfirm())
        return {};
    printer_.startReport(statementWidth);
    reporting::ReportOutput output(printer_);
    const reporting::ListingOutcome outcome = printBalanceSheetRows(printer_, ui_, work.table(), parameters);
    // Reached only when printing returned without throwing.
    output.close();
    return outcome;
}

}  // namespace books
