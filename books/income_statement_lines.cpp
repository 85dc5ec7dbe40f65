/*
 * Lays out the income statement one line at a time. Each account line or group closing line first
 * moves the printer's current line down with a page check, then writes its name, code and marked
 * balances at fixed columns, and appends a matching row to the work table. header() starts a page,
 * prints the column captions and counts the page. The constructor fixes the last usable line from
 * the printer's page length. finish() forces one header when no page was started, so an empty
 * statement still emits a page.
 */
#include "books/income_statement_lines.h"

#include "books/trial_balance_period.h"
#include "common/text_format.h"
#include "database/table.h"
#include "reporting/listing_page.h"
#include "reporting/report_printer.h"

namespace books {

namespace {

// Lines kept free at the foot: with 66 lines per page, lastLine_ is 62.
constexpr int bottomMargin = 4;
constexpr int firstDetailLine = 7;
constexpr int accountNameColumn = 7;
constexpr int codeColumn = 46;
constexpr int accountValueColumn = 54;
constexpr int groupValueColumn = 74;
constexpr int monthValueColumn = 94;
// The gap from a value's column to its mark: a 17-wide amount at column 54 is followed by its mark
// at column 71.
constexpr int sideOffset = 17;

MarkedBalance markedOf(const DebitCredit& sums)
{
    return MarkedBalance::of(sums.debits, sums.credits);
}

// The blanks before a closing line's description, by level.
QString closingIndent(int level)
{
    // Level 3 indents by five blanks and level 2 by three; any other level, level 1 included, gets
    // none.
    return QString(level == 3 ? 5 : level == 2 ? 3 : 0, QLatin1Char(' '));
}

}  // namespace

// lastLine_ is fixed once from the printer settings, and heading_ keeps the title, date and first
// page for every page header.
IncomeStatementLines::IncomeStatementLines(reporting::ReportPrinter& printer, Ui& ui, db::Table& workTable,
                                           const IncomeStatementParameters& parameters)
    : printer_(printer), ui_(ui), workTable_(workTable), p_(parameters),
      lastLine_(printer.settings().linesPerPage - bottomMargin), heading_{parameters.title, parameters.date,
                                                                          parameters.firstPage, QString()}
{
}

void IncomeStatementLines::checkPage()
{
    // Only a line past lastLine_ starts a page, so lastLine_ itself is still printable.
    if (printer_.currentLine > lastLine_)
        header();
}

void IncomeStatementLines::placeLine()
{
    // The line advances before the check, so the line that overflows is the one moved to the new
    // page and written at firstDetailLine.
    ++printer_.currentLine;
    checkPage();
}

void IncomeStatementLines::header()
{
    startStatementPage(printer_, heading_);
    // finish() relies on this count staying 0 to know that no page was started.
    ++outcome_.pages;
    printer_.pageWrite(5, 9, QStringLiteral("DESCRICAO DA CONTA"));
    printer_.pageWrite(5, codeColumn, QStringLiteral("CODIGO"));
    printer_.pageWrite(5, 61, QStringLiteral("ACUMULADO"));
    printer_.pageWrite(5, 81, QStringLiteral("ACUMULADO"));
    // The month caption appears only with monthMovement, matching the month figures that
    // accountLine and closingLine write.
    if (p_.monthMovement)
        printer_.pageWrite(5, 105, QStringLiteral("SALDO"));
    printer_.pageWrite(6, 1, reporting::listingRule(statementWidth));
    printer_.currentLine = firstDetailLine;
}

void IncomeStatementLines::writeFigure(int line, int column, const DebitCredit& sums)
{
    const MarkedBalance balance = markedOf(sums);
    // %17.2n gives the amount 17 wide with two decimals; the debit/credit mark follows at column +
    // sideOffset.
    printer_.pageWrite(line, column, textFormat(QStringLiteral("%17.2n"), {balance.amount}));
    printer_.pageWrite(line, column + sideOffset, balance.mark);
}

void IncomeStatementLines::accountLine(qint64 code, const QString& name, const StatementCodes& codes,
                                       const StatementFigures& figures)
{
    placeLine();
    const int line = printer_.currentLine;
    printer_.pageWrite(line, accountNameColumn, name);
    // The code is zero-padded to six digits, so 4321 prints as 004321.
    printer_.pageWrite(line, codeColumn, textFormat(QStringLiteral("%6.6d"), {code}));
    // Account values go in the column at 54, and group sums go in the column at 74.
    writeFigure(line, accountValueColumn, figures.accumulated);
    if (p_.monthMovement)
        writeFigure(line, monthValueColumn, figures.month);
    // Account rows carry the name indented by seven blanks and the level kind "4", below the group
    // levels 1 to 3 that closingLine writes.
    addRow(code, QString(7, QLatin1Char(' ')) + name, codes, figures.accumulated, QStringLiteral("4"));
    ++outcome_.lines;
}

void IncomeStatementLines::closingLine(const StatementGroup& group)
{
    // A group without a description prints nothing and adds no row.
    if (group.description.isEmpty())
        return;
    placeLine();
    const int line = printer_.currentLine;
    const QString text = closingIndent(group.level) + group.description;
    printer_.pageWrite(line, 1, text);
    writeFigure(line, groupValueColumn, group.sums.accumulated);
    if (p_.monthMovement)
        writeFigure(line, monthValueColumn, group.sums.month);
    // Group rows have code 0, the same indented text as printed, and their level as the level
    // kind.
    addRow(0, text, group.codes, group.sums.accumulated, QString::number(group.level));
}

void IncomeStatementLines::addRow(qint64 code, const QString& name, const StatementCodes& codes,
                                  const DebitCredit& valued, const QString& levelKind)
{
    const MarkedBalance balance = markedOf(valued);
    workTable_.insert();
    // Rows are numbered 1, 2, ... in the order they are added, across accounts and groups alike.
    workTable_.setValue(QStringLiteral("Linha"), ++rowNumber_);
    workTable_.setValue(QStringLiteral("Cod_Reduz"), code);
    // The name is cut to 60 characters.
    workTable_.setValue(QStringLiteral("Nome"), name.left(60));
    workTable_.setValue(QStringLiteral("Valor"), balance.amount.toDouble());
    workTable_.setValue(QStringLiteral("Nivel"), codes.joined());
    workTable_.setValue(QStringLiteral("NivDemo1"), codes.top);
    workTable_.setValue(QStringLiteral("NivDemo2"), codes.result);
    workTable_.setValue(QStringLiteral("NivDemo3"), codes.detail);
    workTable_.setValue(QStringLiteral("D_C"), balance.mark);
    workTable_.setValue(QStringLiteral("NivelSped"), levelKind);
    workTable_.post();
}

void IncomeStatementLines::observations()
{
    placeLine();
    // The callback lets each observation line advance with the same page check as the statement
    // lines.
    printObservationLines(printer_, ui_, p_.observations, [this] { placeLine(); });
}

reporting::ListingOutcome IncomeStatementLines::finish()
{
    // With no page started, one header is printed so the emitted report is not empty.
    if (outcome_.pages == 0)
        header();
    printer_.pageEmit();
    outcome_.printed = true;
    return outcome_;
}

}  // namespace books
