/*
 * Provides the shared parts of the numbered listings: the four header lines (module and branch,
 * maker, title, then a rule, with date, time and page number in the right column), the start of
 * each page, the dashed rule and the parsing of a typed number.
 */
#include "chart/chart_listing_page.h"

#include "common/dates.h"
#include "common/errors.h"
#include "reporting/report_printer.h"
#include "session/session_context.h"

#include <QDateTime>

#include <algorithm>

namespace chart {

namespace {
const QString makerLine = QStringLiteral("SISTEMA: VELKOR INFORMATICA LTDA");
} // namespace

void writeListingHeaderTop(reporting::ReportPrinter& printer, const ListingHeaderTop& top)
{
    const session::SessionContext& session = printer.session();
    const QDateTime moment = printer.now();
    printer.pageWrite(1, 1, session.moduleName + QLatin1Char(':') + session.branchName);
    printer.pageWrite(1, top.rightColumn, top.dateLabel + formatDate(moment.date()));
    printer.pageWrite(2, 1, makerLine);
    printer.pageWrite(2, top.rightColumn, QStringLiteral("HORA.:") + moment.time().toString(QStringLiteral("hh:mm:ss")));
    printer.pageWrite(3, 1, top.title);
    printer.pageWrite(3, top.rightColumn, top.pageLabel + QString::number(printer.pageNumber));
    printer.pageWrite(4, 1, listingRule(printer.pageWidth));
}

void startNumberedListingPage(reporting::ReportPrinter& printer, bool firstPage, int firstPageNumber)
{
    // The starting page number is clamped to at least 1, so 0 or a negative number starts at 1.
    // Later pages first emit the page that is finished.
    if (firstPage)
        printer.pageNumber = std::max(1, firstPageNumber);
    else
        printer.pageEmit();
    printer.pageClear();
    printer.currentLine = 1;
}

QString listingRule(int width)
{
    return QString(width, QLatin1Char('-'));
}

int listingNumber(const QString& typed)
{
    bool ok = false;
    // Surrounding spaces are allowed: " 3 " gives 3, while an empty or non-numeric text throws
    // AppError.
    const int value = typed.trimmed().toInt(&ok);
    if (!ok)
        throw AppError(QStringLiteral("'%1' is not a valid integer value").arg(typed));
    return value;
}

} // namespace chart
