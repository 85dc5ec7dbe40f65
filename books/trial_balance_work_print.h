#pragma once

#include "books/trial_balance_work_rows.h"
#include "reporting/listing_page.h"

#include <functional>
#include <memory>

namespace reporting {
class ReportPrinter;
}

namespace books {

// The print phase that models 2 and 3 share: the rows of the work table in
// key order, with the skip rules (zero rows, "N" accounts, rows without a
// name), the grand sums of the account rows, the page break before a
// level-1 group row and the page header; each model writes its columns,
// column titles and closing lines.
class WorkRowsReport {
public:
    WorkRowsReport(reporting::ReportPrinter& printer, const WorkTrialBalanceParameters& parameters, int width);
    virtual ~WorkRowsReport() = default;

    // Prints the table's rows (the output is open) and the closing lines,
    // and emits the last page.
    reporting::ListingOutcome print(db::Table& workTable);

protected:
    struct GrandSums {
        DebitCredit before;  // balances before, by mark
        DebitCredit current;
        DebitCredit moved;
    };

    virtual bool newPageAtFirstLevel() const = 0;
    virtual bool summaryOnly() const { return false; }
    virtual void writeColumnTitles() = 0;
    virtual void writeRow(int line, const db::Table& row, const WorkRowFigures& figures) = 0;
    virtual void writeClosingLines() = 0;

    // Advances the current line by `step`, with the header when it passes
    // the page.
    void placeLine(int step = 1);
    // "%14.2n"; with a mark at markColumn.
    void writeAmount(int line, int column, Money amount);
    void writeBalance(int line, int column, int markColumn, const MarkedBalance& balance);
    // Column 1: the auxiliary classification, or the reduced code of an account row.
    void writeCodeColumn(int line, const db::Table& row);

    reporting::ReportPrinter& printer_;
    const WorkTrialBalanceParameters& p_;
    const int width_;
    GrandSums grand_;

private:
    void header();

    const int lastLine_;
    reporting::ListingOutcome outcome_;
};

// How a model runs on the work table: its page width, how its account rows
// are keyed, its print phase (made once the build's result is known), and
// what it does with the work table after printing (may be empty).
struct WorkTrialBalanceRun {
    int width = 0;
    WorkRowKey key = WorkRowKey::Name;
    std::function<std::unique_ptr<WorkRowsReport>(const DebitCredit& result)> report;
    std::function<void(db::Table& workTable, const TrialBalancePeriod& period)> afterPrint;
};

// The run of models 2 and 3: the title, the months, the print type and
// "Confirma Emissao" (startTrialBalance); then CON301 is held (throwing
// WorkTableInUse while another workstation holds it) and emptied, built and
// printed. Not printed when refused or answered No.
reporting::ListingOutcome runWorkTrialBalance(reporting::ReportPrinter& printer, Ui& ui,
                                              const WorkTrialBalanceParameters& parameters,
                                              const WorkTrialBalanceRun& run);

// The current balance kept by side: what a row adds to the grand sums.
void addByMark(DebitCredit& sums, const MarkedBalance& balance);

}  // namespace books
