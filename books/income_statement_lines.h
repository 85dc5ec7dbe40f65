#pragma once

#include "books/balance_sheet_page.h"
#include "books/income_statement.h"
#include "books/income_statement_figures.h"

#include <QString>

namespace db {
class Table;
}

namespace books {

// The statement codes of an account or a group: NivDemo1, NivDemo2, NivDemo3.
struct StatementCodes {
    QString top;     // NivDemo1, 2 characters
    QString result;  // NivDemo2, 3
    QString detail;  // NivDemo3, 3

    QString joined() const { return top + result + detail; }
};

// A group of one level of the statement with what it has summed.
struct StatementGroup {
    int level = 0;  // 1 top group, 2 result line, 3 detail group
    QString description;
    StatementCodes codes;  // the group's own codes (the lower levels' are blank)
    StatementFigures sums;
};

// The lines of the income statement: each advances the current line with
// the page check, is written at its columns and left as a row of CON303.
class IncomeStatementLines {
public:
    IncomeStatementLines(reporting::ReportPrinter& printer, Ui& ui, db::Table& workTable,
                         const IncomeStatementParameters& parameters);

    // The header when the current line has passed the page.
    void checkPage();
    void accountLine(qint64 code, const QString& name, const StatementCodes& codes, const StatementFigures& figures);
    void closingLine(const StatementGroup& group);
    // A blank line, then the observation lines.
    void observations();
    // The last page (a header alone when nothing was printed).
    reporting::ListingOutcome finish();

private:
    void placeLine();
    void header();
    void writeFigure(int line, int column, const DebitCredit& sums);
    void addRow(qint64 code, const QString& name, const StatementCodes& codes, const DebitCredit& valued,
                const QString& levelKind);

    reporting::ReportPrinter& printer_;
    Ui& ui_;
    db::Table& workTable_;
    const IncomeStatementParameters& p_;
    const int lastLine_;
    const StatementHeading heading_;
    int rowNumber_ = 0;
    reporting::ListingOutcome outcome_;
};

}  // namespace books
