/*
 * Prints the rows of the CON301 work table as a paged listing and drives a whole work-table trial
 * balance run. runWorkTrialBalance starts the run, then leases and empties CON301 and builds the
 * rows. It asks the run's factory for a report, passing it the period result, prints through that
 * report inside a ReportOutput, and then calls the optional afterPrint. WorkRowsReport handles
 * paging, the header, the grand totals and the common writers. Subclasses supply the column
 * titles, the row layout, the closing lines and the page-break and summary choices.
 */
#include "books/trial_balance_work_print.h"

#include "common/text_format.h"
#include "database/table.h"
#include "reporting/report_printer.h"
#include "reporting/work_table_lease.h"
#include "session/session_context.h"

namespace books {

namespace {

constexpr int bottomMargin = 4;
constexpr int firstLine = 7;

}  // namespace

// A blank mark, from equal debits and credits, adds nothing.
void addByMark(DebitCredit& sums, const MarkedBalance& balance)
{
    if (balance.mark == QLatin1String("D"))
        sums.debits += balance.amount;
    else if (balance.mark == QLatin1String("C"))
        sums.credits += balance.amount;
}

WorkRowsReport::WorkRowsReport(reporting::ReportPrinter& printer, const WorkTrialBalanceParameters& parameters,
                               int width)
    : printer_(printer), p_(parameters), width_(width), lastLine_(printer.settings().linesPerPage - bottomMargin)
{
}

reporting::ListingOutcome WorkRowsReport::print(db::Table& workTable)
{
    // The order of the checks matters. Zero rows are dropped before any total. Account rows reach
    // the grand totals before the Balancete N, empty-name and summary filters, so those filters
    // hide rows without changing TOTAL GERAL. Group rows are never added to the totals.
    for (workTable.first(); !workTable.eof(); workTable.next()) {
        const WorkRowFigures figures = WorkRowFigures::of(workTable);
        if (!p_.zeroAccounts && figures.isZero())
            continue;
        const bool account = workTable.asInteger(QStringLiteral("Cod_Reduz")) != 0;
        if (account) {
            // The previous total takes each account's net marked balance, so a D balance of 200
            // adds to the debits and a C balance of 200 adds to the credits.
            if (p_.previousBalance)
                addByMark(grand_.before, MarkedBalance::of(figures.before.debits, figures.before.credits));
            addByMark(grand_.current, figures.current(p_.previousBalance));
            grand_.moved += figures.moved;
        }
        if (!p_.includeBalanceteN && workTable.asString(QStringLiteral("Balancete")) == QLatin1String("N"))
            continue;
        if (workTable.asString(QStringLiteral("Nome")).trimmed().isEmpty())
            continue;
        if (account && summaryOnly())
            continue;
        // A first-level group starts a new page only when the page already holds body lines,
        // meaning the current line is past 7.
        if (newPageAtFirstLevel() && isFirstLevelRow(workTable) && printer_.currentLine > firstLine)
            printer_.currentLine = reporting::ReportPrinter::startLineFor(printer_.settings().linesPerPage);
        placeLine();
        writeRow(printer_.currentLine, workTable, figures);
        // Only account rows count as listed lines in the outcome.
        if (account)
            ++outcome_.lines;
    }
    // The closing lines are written even when no row was printed, and pageEmit then sends out the
    // last page.
    writeClosingLines();
    printer_.pageEmit();
    outcome_.printed = true;
    return outcome_;
}

void WorkRowsReport::placeLine(int step)
{
    // The line is advanced before the check. When it passes the last line, header resets it to 7,
    // and the caller writes on that line of the new page.
    printer_.currentLine += step;
    if (printer_.currentLine > lastLine_)
        header();
}

void WorkRowsReport::writeAmount(int line, int column, Money amount)
{
    // The amount is written in a 14-character field with two decimals.
    printer_.pageWrite(line, column, textFormat(QStringLiteral("%14.2n"), {amount}));
}

void WorkRowsReport::writeBalance(int line, int column, int markColumn, const MarkedBalance& balance)
{
    writeAmount(line, column, balance.amount);
    printer_.pageWrite(line, markColumn, balance.mark);
}

void WorkRowsReport::writeCodeColumn(int line, const db::Table& row)
{
    const qint64 code = row.asInteger(QStringLiteral("Cod_Reduz"));
    // The auxiliary classification fills the code column for groups too. Otherwise accounts print
    // their code as six zero-filled digits (42 becomes 000042), and groups leave the column blank.
    if (p_.auxiliaryClassification)
        printer_.pageWrite(line, 1, row.asString(QStringLiteral("ClassAuxiliar")));
    else if (code != 0)
        printer_.pageWrite(line, 1, textFormat(QStringLiteral("%6.6d"), {code}));
}

void WorkRowsReport::header()
{
    // The page counts as the first one while pageNumber is still 0.
    reporting::startNumberedListingPage(printer_, printer_.pageNumber == 0, p_.firstPage);
    ++outcome_.pages;
    const session::SessionContext& session = printer_.session();
    // The right-hand fields start 17 columns before the width: column 119 at width 136, and 115 at
    // width 132.
    const int right = width_ - 17;
    printer_.pageWrite(1, 1, session.moduleName + QLatin1Char(':') + session.branchName);
    printer_.pageWrite(1, right, QStringLiteral("DATA.: ") + p_.date);
    printer_.pageWrite(2, 1, QStringLiteral("SISTEMA: VELKOR INFORMATICA LTDA"));
    printer_.pageWrite(2, right, QStringLiteral("HORA.:") + printer_.now().time().toString(QStringLiteral("hh:mm:ss")));
    printer_.pageWrite(3, 1, p_.dollar ? p_.title + QStringLiteral(" EM DOLAR") : p_.title);
    printer_.pageWrite(3, right, QStringLiteral("FOLHA:") + QString::number(printer_.pageNumber));
    printer_.pageWrite(4, 1, reporting::listingRule(width_));
    writeColumnTitles();
    printer_.pageWrite(6, 1, reporting::listingRule(width_));
    printer_.currentLine = firstLine;
}

reporting::ListingOutcome runWorkTrialBalance(reporting::ReportPrinter& printer, Ui& ui,
                                              const WorkTrialBalanceParameters& parameters,
                                              const WorkTrialBalanceRun& run)
{
    const std::optional<TrialBalancePeriod> period =
        startTrialBalance(printer, ui, parameters.title, parameters.firstMonth, parameters.lastMonth);
    // A refusal or a No answer returns an empty outcome before CON301 is touched; a bad month
    // throws from startTrialBalance.
    if (!period)
        return {};
    session::SessionContext& session = printer.session();
    reporting::WorkTableLease work(*session.company, QStringLiteral("CON301"));
    // The lease holds CON301 for this run, and emptying it removes any earlier rows.
    work.empty();
    printer.startReport(run.width);
    // The build returns the period result that the report factory receives.
    const DebitCredit result = buildWorkRows(session, ui, work.table(), parameters, *period, run.key);
    const std::unique_ptr<WorkRowsReport> report = run.report(result);
    reporting::ReportOutput output(printer);
    const reporting::ListingOutcome outcome = report->print(work.table());
    // The output is closed before afterPrint, so the SPED copy runs only after printing has ended.
    output.close();
    if (run.afterPrint)
        run.afterPrint(work.table(), *period);
    return outcome;
}

}  // namespace books
