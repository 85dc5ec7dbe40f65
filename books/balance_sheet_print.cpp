/*
 * Prints the CON302 rows in key order as the balance sheet body. Each printable row advances the
 * line, starting a new page past the bottom margin, and is written at the columns of its depth:
 * group depth comes from its classification, and accounts sit one below the deepest group. The
 * observation lines follow, and the last page is sent.
 */
#include "books/balance_sheet_print.h"

#include "books/balance_sheet_page.h"
#include "books/balance_sheet_rows.h"
#include "books/trial_balance_levels.h"
#include "books/trial_balance_period.h"
#include "common/money.h"
#include "common/text_format.h"
#include "database/table.h"
#include "reporting/report_printer.h"

namespace books {

namespace {

// With 66 lines per page, detail lines run from 5 to 62.
constexpr int bottomMargin = 4;
constexpr int firstDetailLine = 5;
// With the auxiliary classification on, the name moves 15 columns right of its depth's column.
constexpr int auxiliaryWidth = 15;

struct DepthColumns {
    int name;
    int value;
    int side;
};

// Example: depth 4 names at column 6 and its 17-wide amount at 91, so the mark lands at 109.
// Depths 1 to 3 differ only in the name column.
DepthColumns columnsOf(int depth)
{
    if (depth <= 1)
        return {1, 113, 131};
    if (depth <= 3)
        return {2, 113, 131};
    if (depth <= 5)
        return {6, 91, 109};
    return {8, 69, 87};
}

class BalanceSheetPrint {
public:
    BalanceSheetPrint(reporting::ReportPrinter& printer, Ui& ui, const BalanceSheetParameters& p)
        : printer_(printer), ui_(ui), p_(p),
          lastLine_(printer.settings().linesPerPage - bottomMargin), heading_{p.title, p.date, p.firstPage,
                                                                              QStringLiteral(" ")}
    {
    }

    reporting::ListingOutcome print(db::Table& rows)
    {
        for (rows.first(); !rows.eof(); rows.next()) {
            // Rows with a blank name are never printed.
            if (rows.asString(QStringLiteral("Nome")).trimmed().isEmpty())
                continue;
            const bool account = rows.asInteger(QStringLiteral("Cod_Reduz")) != 0;
            // An account row (Cod_Reduz not 0) prints only when accounts are listed and its
            // SaiBalanco is not "N".
            if (account && (!p_.listAccounts || rows.asString(QStringLiteral("SaiBalanco")) == QLatin1String("N")))
                continue;
            placeLine();
            const int depth =
                account ? groupLevels + 1 : balanceSheetDepth(rows.asString(QStringLiteral("Classifica")));
            if (depth == 1 && printer_.currentLine > firstDetailLine + 1) {
                if (p_.newPagePerLevel1)
                    header();
                else
                    printer_.currentLine += 2;
            }
            writeRow(rows, depth);
            // Only account rows count as lines of the outcome.
            if (account)
                ++outcome_.lines;
        }
        printObservationLines(printer_, ui_, p_.observations, [this] { placeLine(); });
        // With nothing printed, one heading page is still produced.
        if (outcome_.pages == 0)
            header();
        // Sends the last page, which no later header has sent.
        printer_.pageEmit();
        outcome_.printed = true;
        return outcome_;
    }

private:
    void placeLine()
    {
        ++printer_.currentLine;
        if (printer_.currentLine > lastLine_)
            header();
    }

    void header()
    {
        startStatementPage(printer_, heading_);
        ++outcome_.pages;
        printer_.currentLine = firstDetailLine;
    }

    void writeRow(const db::Table& row, int depth)
    {
        const int line = printer_.currentLine;
        const DepthColumns columns = columnsOf(depth);
        int nameColumn = columns.name;
        if (p_.auxiliaryClassification) {
            printer_.pageWrite(line, nameColumn, row.asString(QStringLiteral("ClassAuxiliar")));
            nameColumn += auxiliaryWidth;
        }
        printer_.pageWrite(line, nameColumn, row.asString(QStringLiteral("Nome")));
        // The debit and credit current balances reduced to one amount and its mark, printed two
        // columns apart.
        const MarkedBalance balance = MarkedBalance::of(Money::fromDouble(row.asDouble(QStringLiteral("Sld_AtuD"))),
                                                        Money::fromDouble(row.asDouble(QStringLiteral("Sld_AtuC"))));
        printer_.pageWrite(line, columns.value, textFormat(QStringLiteral("%17.2n"), {balance.amount}));
        printer_.pageWrite(line, columns.side, balance.mark);
    }

    reporting::ReportPrinter& printer_;
    Ui& ui_;
    // A reference: the parameters must outlive the print, as they do within printBalanceSheetRows.
    const BalanceSheetParameters& p_;
    const int lastLine_;
    const StatementHeading heading_;
    reporting::ListingOutcome outcome_;
};

}  // namespace

reporting::ListingOutcome printBalanceSheetRows(reporting::ReportPrinter& printer, Ui& ui, db::Table& workTable,
                                                const BalanceSheetParameters& parameters)
{
    return BalanceSheetPrint(printer, ui, parameters).print(workTable);
}

}  // namespace books
