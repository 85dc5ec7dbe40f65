/*
 * Prints the twelve-month trial balance. run parses the period, asks for the print type, fills the
 * work table TmpBal from buildTwelveMonthRows and reads it back through TwelveMonthReport. The
 * report prints one line per account or level row, with a net balance in each month column. Only
 * account rows add to the month totals on the result line. On screen it also shows the accumulated
 * balance and its share of the gross revenue, which grossRevenue takes from the same rows.
 */
#include "books/trial_balance_12.h"

#include "books/trial_balance_12_rows.h"
#include "common/month.h"
#include "common/month_names.h"
#include "common/text_format.h"
#include "common/ui_port.h"
#include "database/table.h"
#include "reporting/report_printer.h"
#include "reporting/work_table_lease.h"
#include "session/session_context.h"

namespace books {

namespace {

constexpr int printedWidth = 233;
constexpr int screenWidth = 260;
constexpr int bottomMargin = 4;
constexpr int revenueKeyLength = 11;  // four level codes
constexpr int accumulatedColumn = 235;
constexpr int percentageColumn = 252;

int monthColumn(int column)
{
    // Month columns are 15 wide starting at 55: column 0 sits at 55 and column 11 at 220.
    return 55 + 15 * column;
}

// The column of a level row's name by the length of its key.
int nameColumn(const QString& key)
{
    // Group keys are concatenated level codes padded with spaces, so the trimmed length tells the
    // depth; for example, "01001" has length 5 and goes to column 2, and any length not listed
    // goes to column 8.
    switch (QStringView(key).trimmed().size()) {
    case 2:
        return 1;
    case 5:
        return 2;
    case 8:
        return 4;
    case 11:
        return 5;
    case 15:
        return 6;
    case 21:
        return 7;
    default:
        return 8;
    }
}

// |credits - debits| and its mark: "D" when the debits are larger.
MarkedBalance creditBalance(const DebitCredit& sums)
{
    return MarkedBalance::of(sums.debits, sums.credits);
}

// The share of an amount in the gross operating revenue, in percent; 0
// unless both are above zero.
double shareOf(Money amount, Money revenue)
{
    if (!amount.isPositive() || !revenue.isPositive())
        return 0;
    // The units cancel in the ratio: an amount of 250.00 against a revenue of 1000.00 gives 25.
    return double(amount.units()) * 100.0 / double(revenue.units());
}

class TwelveMonthReport {
public:
    // onScreen_ enables the accumulated and share columns, which start at 235, past the 233-column
    // printed width.
    TwelveMonthReport(reporting::ReportPrinter& printer, const QStringList& months, Money revenue)
        : printer_(printer), months_(months), revenue_(revenue),
          onScreen_(printer.settings().target == reporting::PrintTarget::View),
          lastLine_(printer.settings().linesPerPage - bottomMargin)
    {
    }

    reporting::ListingOutcome print(db::Table& workTable)
    {
        for (workTable.first(); !workTable.eof(); workTable.next()) {
            const TwelveMonthRow row = readTwelveMonthRow(workTable);
            // Rows with no movement in any month are dropped, as are level rows without a
            // description.
            if (row.isZero() || (row.code == 0 && row.name.isEmpty()))
                continue;
            placeLine(1);
            const int line = printer_.currentLine;
            // Only account rows feed totals_, since level rows repeat the amounts of their
            // accounts and would count them twice.
            if (row.code != 0) {
                printer_.pageWrite(line, 1, textFormat(QStringLiteral("%6.6d"), {row.code}));
                printer_.pageWrite(line, 8, row.name);
                for (int column = 0; column < monthColumns; ++column)
                    totals_[column] += row.months[column];
                ++outcome_.lines;
            } else {
                // A level row has no code, so its name is indented by the length of its work-table
                // key.
                printer_.pageWrite(line, nameColumn(workTable.asString(QStringLiteral("Classificacao"))), row.name);
            }
            writeMonths(line, row.months);
            if (onScreen_)
                writeAccumulated(line, creditBalance(row.accumulated()));
        }
        // The result line sits one blank line below the last row and holds the month totals of the
        // account rows.
        placeLine(2);
        printer_.pageWrite(printer_.currentLine, 8, QStringLiteral("RESULTADO DO EXERCICIO:"));
        writeMonths(printer_.currentLine, totals_);
        if (onScreen_) {
            DebitCredit total;
            for (const DebitCredit& month : totals_)
                total += month;
            placeLine(1);
            // The label is a profit when the credits of all months reach the debits and a loss
            // otherwise, and the amount beside it is that netted total.
            printer_.pageWrite(printer_.currentLine, 8,
                               total.credits >= total.debits ? QStringLiteral("LUCRO:") : QStringLiteral("PREJUIZO:"));
            writeAccumulated(printer_.currentLine, creditBalance(total));
        }
        printer_.pageEmit();
        outcome_.printed = true;
        return outcome_;
    }

private:
    void writeMonths(int line, const std::array<DebitCredit, monthColumns>& months)
    {
        for (int column = 0; column < monthColumns; ++column) {
            const MarkedBalance balance = creditBalance(months[column]);
            // The last month column is one character narrower: at 220, 13 digits plus the mark end
            // at column 233, the printed width.
            const QString format = column + 1 < monthColumns ? QStringLiteral("%14.2n") : QStringLiteral("%13.2n");
            printer_.pageWrite(line, monthColumn(column), textFormat(format, {balance.amount}) + balance.mark);
        }
    }

    void writeAccumulated(int line, const MarkedBalance& balance)
    {
        printer_.pageWrite(line, accumulatedColumn,
                           textFormat(QStringLiteral("%14.2n"), {balance.amount}) + balance.mark);
        printer_.pageWrite(line, percentageColumn,
                           textFormat(QStringLiteral("%6.2n"), {shareOf(balance.amount, revenue_)}));
    }

    // Past lastLine_, this starts a page through pageHeader, writes the column captions on the
    // next line and a rule under them, and sets currentLine below the rule, where the caller
    // writes its row.
    void placeLine(int step)
    {
        printer_.currentLine += step;
        if (printer_.currentLine <= lastLine_)
            return;
        printer_.pageHeader(QStringLiteral("BALANCETE 12 MESES"));
        ++outcome_.pages;
        const int line = printer_.currentLine + 1;
        printer_.pageWrite(line, 1, QStringLiteral("CODIGO"));
        printer_.pageWrite(line, 8, QStringLiteral("CONTA"));
        for (int column = 0; column < monthColumns; ++column) {
            const QString month = addMonths(months_.first(), column);
            // Each caption is the month's three-letter name, a slash and the first four characters
            // of its month key, cut to nine columns by the format and placed five columns right of
            // its amounts.
            const QString caption = monthName(monthOfMonthKey(month), 3).trimmed() + QLatin1Char('/') + month.left(4);
            printer_.pageWrite(line, 60 + 15 * column, textFormat(QStringLiteral("%9.9s"), {caption}));
        }
        printer_.pageWrite(line + 1, 1, reporting::listingRule(printer_.pageWidth));
        printer_.currentLine = line + 2;
    }

    reporting::ReportPrinter& printer_;
    const QStringList months_;
    const Money revenue_;
    const bool onScreen_;
    const int lastLine_;
    std::array<DebitCredit, monthColumns> totals_{};
    reporting::ListingOutcome outcome_;
};

// The gross operating revenue: the accumulated balance of the first level
// row whose key begins with the four typed level codes.
Money grossRevenue(const TwelveMonthRows& rows, const QString& typed)
{
    const QString codes = QString(typed).remove(QLatin1Char('.')).left(revenueKeyLength);
    // Rows are in key order, so lowerBound reaches the first key with that prefix and the loop
    // ends at the first key without it. The first level row (code 0) found gives the revenue as
    // |credits - debits| of its accumulated months. No match gives zero, and shareOf then prints
    // 0.
    for (auto it = rows.lowerBound(codes); it != rows.cend() && it.key().startsWith(codes); ++it) {
        if (it->code == 0) {
            const DebitCredit accumulated = it->accumulated();
            return (accumulated.credits - accumulated.debits).abs();
        }
    }
    return Money();
}

}  // namespace

TwelveMonthTrialBalance::TwelveMonthTrialBalance(reporting::ReportPrinter& printer, Ui& ui) : printer_(printer), ui_(ui)
{
}

reporting::ListingOutcome TwelveMonthTrialBalance::run(const TwelveMonthParameters& parameters)
{
    // The period is parsed before anything is asked, so invalid months fail before any prompt
    // appears.
    const TrialBalancePeriod period = TrialBalancePeriod::fromTyped(parameters.firstMonth, parameters.lastMonth);
    if (!printer_.choosePrintTypeAndConfirm())
        return {};
    session::SessionContext& session = printer_.session();
    reporting::WorkTableLease work(*session.company, QStringLiteral("TmpBal"));
    // Emptying the leased table first removes rows that an earlier run left there.
    work.empty();
    const QStringList months = twelveMonthColumns(period);
    const TwelveMonthRows rows = buildTwelveMonthRows(session, parameters, months);
    writeTwelveMonthRows(work.table(), rows, session.branchCode);
    ui_.progress(QStringLiteral("Linhas do balancete: %1").arg(rows.size()));
    const Money revenue = grossRevenue(rows, parameters.revenueClassification);

    printer_.startReport(printer_.settings().target == reporting::PrintTarget::View ? screenWidth : printedWidth);
    // With no month columns the report still gets period.first, because placeLine builds its
    // captions from the first month of the list.
    TwelveMonthReport report(printer_, months.isEmpty() ? QStringList{period.first} : months, revenue);
    reporting::ReportOutput output(printer_);
    const reporting::ListingOutcome outcome = report.print(work.table());
    output.close();
    return outcome;
}

}  // namespace books
