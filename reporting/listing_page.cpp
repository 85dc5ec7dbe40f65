/*
 * Helpers the register listings share: the header's top lines, the numbered page break, the dash
 * rule and the reading of a typed number. They work on the ReportPrinter's grid, page number and
 * current line. The page break clears the grid, so a page's header is written after it.
 */
#include "reporting/listing_page.h"

#include "common/dates.h"
#include "common/errors.h"
#include "database/engine_error.h"
#include "database/typed_values.h"
#include "reporting/report_printer.h"
#include "session/session_context.h"

#include <QDateTime>

#include <algorithm>
#include <limits>

namespace reporting {

namespace {
const QString makerLine = QStringLiteral("SISTEMA: VELKOR INFORMATICA LTDA");
}  // namespace

void writeListingHeaderTop(reporting::ReportPrinter& printer, const ListingHeaderTop& top)
{
    const session::SessionContext& session = printer.session();
    const QDateTime moment = printer.now();
    printer.pageWrite(1, 1, session.moduleName + QLatin1Char(':') + session.branchName);
    // The date ends at the page's last column at the latest, so that no digit
    // of the year is lost on paper.
    const QString date = top.dateLabel + formatDate(moment.date());
    // Example: pageWidth 80 and a 16-character date text give 80 - 16 + 1 = 65, so a rightColumn
    // of 70 becomes 65 and the text ends at column 80.
    printer.pageWrite(1, std::min<int>(top.rightColumn, printer.pageWidth - int(date.size()) + 1), date);
    printer.pageWrite(2, 1, makerLine);
    printer.pageWrite(2, top.rightColumn,
                      QStringLiteral("HORA.:") + moment.time().toString(QStringLiteral("hh:mm:ss")));
    printer.pageWrite(3, 1, top.title);
    printer.pageWrite(3, top.rightColumn, top.pageLabel + QString::number(printer.pageNumber));
    printer.pageWrite(4, 1, listingRule(printer.pageWidth));
}

void startNumberedListingPage(reporting::ReportPrinter& printer, bool firstPage, int firstPageNumber)
{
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
    const std::optional<qlonglong> value = db::typedInteger(typed);
    // A value that parses but does not fit in an int is refused with the same error as text that
    // is no number.
    if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max())
        throw db::EngineError(db::engine_text::notAValidInteger(typed));
    return static_cast<int>(*value);
}

}  // namespace reporting
