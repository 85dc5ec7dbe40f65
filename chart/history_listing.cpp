/*
 * Prints the history register. run opens Histcon on index "Nome" in name order, or with no index
 * name in code order, sets the range from the starting key with an open end, and walks the rows,
 * stopping past the end key and skipping rows outside the code limits. header starts a numbered
 * page whenever the next row would pass the last line. The outcome gives whether printing started
 * and the pages and lines written.
 */
#include "chart/history_listing.h"

#include "common/text_format.h"
#include "database/table.h"
#include "reporting/report_printer.h"
#include "session/session_context.h"

#include <algorithm>
#include <limits>

namespace chart {

namespace {

constexpr int pageWidth = 80;
constexpr int bottomMargin = 4;
constexpr int rightColumn = 65;
const QString codeField = QStringLiteral("HCodigo");
const QString textField = QStringLiteral("HNome");

// The history code is a small integer: a starting code beyond what the
// field holds starts at its end (the rows before the code are then passed
// over).
int storableCode(int code)
{
    // A starting code of 40000 becomes 32767 and one of -40000 becomes -32768; codes in range stay
    // as they are.
    return std::clamp(code, int(std::numeric_limits<qint16>::min()), int(std::numeric_limits<qint16>::max()));
}

}  // namespace

HistoryListing::HistoryListing(reporting::ReportPrinter& printer) : printer_(printer) {}

reporting::ListingOutcome HistoryListing::run(const HistoryListingParameters& parameters)
{
    reporting::ListingOutcome outcome;
    if (!printer_.choosePrintTypeAndConfirm())
        return outcome;
    outcome.printed = true;

    const bool byName = parameters.order == HistoryListingOrder::Name;
    db::Table histories(*printer_.session().company, QStringLiteral("Histcon.DB"));
    histories.setIndexName(byName ? QStringLiteral("Nome") : QString());
    histories.open();
    if (byName)
        histories.setRange({parameters.nameFrom}, {});
    else
        histories.setRange({storableCode(parameters.codeFrom)}, {});

    printer_.startReport(pageWidth);
    reporting::ReportOutput output(printer_);
    const int lastLine = printer_.settings().linesPerPage - bottomMargin;
    for (histories.first(); !histories.eof(); histories.next()) {
        const qint64 code = histories.asInteger(codeField);
        const QString text = histories.asString(textField);
        if (byName) {
            // The compare is case-sensitive by character value, so the run stops at the first name
            // after nameTo.
            if (text.compare(parameters.nameTo) > 0)
                break;
            // In name order the codes are scattered, so rows outside the limits are skipped
            // without stopping.
            if (code < parameters.codeFrom || code > parameters.codeTo)
                continue;
        } else {
            // Stopping here relies on the rows coming in code order.
            if (code > parameters.codeTo)
                break;
            if (code < parameters.codeFrom)
                continue;
        }
        if (printer_.currentLine > lastLine)
            header(parameters, outcome);
        printer_.currentLine += 1;
        const int line = printer_.currentLine;
        printer_.pageWrite(line, 11, textFormat(QStringLiteral("%6.6d"), {code}));
        printer_.pageWrite(line, 18, textFormat(QStringLiteral("%-40s"), {text}));
        ++outcome.lines;
    }
    printer_.pageEmit();
    output.close();
    return outcome;
}

void HistoryListing::header(const HistoryListingParameters& parameters, reporting::ListingOutcome& outcome)
{
    // Only the first page takes its number from firstPage.
    reporting::startNumberedListingPage(printer_, outcome.pages == 0, parameters.firstPage);
    ++outcome.pages;
    reporting::writeListingHeaderTop(printer_, {QStringLiteral("CADASTRO DE HISTORICOS"), rightColumn,
                                                QStringLiteral("DATA.: "), QStringLiteral("PAG..:")});
    printer_.pageWrite(5, 11, QStringLiteral("CODIGO"));
    printer_.pageWrite(5, 18, QStringLiteral("NOME HISTORICO"));
    printer_.pageWrite(6, 1, reporting::listingRule(pageWidth));
    printer_.currentLine = 7;
}

}  // namespace chart
