/*
 * Prints the session branch's cost centres in the chosen order. run presets normal pitch and text
 * mode, asks for the print type, opens Centcust on the order's index limited to the branch, and
 * writes one line per row; header is called whenever the next row would pass the page's last
 * usable line. header emits the page in progress, clears it and writes the title block. The
 * outcome gives whether printing started and the pages and lines written.
 */
#include "chart/cost_centre_listing.h"

#include "common/text_format.h"
#include "database/table.h"
#include "reporting/report_printer.h"
#include "session/session_context.h"

namespace chart {

namespace {
constexpr int pageWidth = 80;
constexpr int bottomMargin = 6;
constexpr int rightColumn = 63;
const QString codeField = QStringLiteral("COD_CCUSTO");
const QString descriptionField = QStringLiteral("DESC_CUSTO");
}  // namespace

QString costCentreIndexFields(CostCentreOrder order)
{
    // Both lists begin with Filial, so a range on the branch alone covers exactly its rows in
    // either order.
    return order == CostCentreOrder::Description ? QStringLiteral("Filial;DESC_CUSTO")
                                                 : QStringLiteral("Filial;COD_CCUSTO");
}

CostCentreListing::CostCentreListing(reporting::ReportPrinter& printer) : printer_(printer) {}

reporting::ListingOutcome CostCentreListing::run(const CostCentreListingParameters& parameters)
{
    const session::SessionContext& session = printer_.session();
    printer_.settings().pitchCode = reporting::normalPitch;
    printer_.settings().mode = reporting::PrintMode::Text;
    reporting::ListingOutcome outcome;
    // A refusal returns printed false with no table opened.
    if (!printer_.choosePrintTypeAndConfirm())
        return outcome;
    outcome.printed = true;

    db::Table centres(*session.company, QStringLiteral("Centcust.DB"));
    centres.setIndexFieldNames(costCentreIndexFields(parameters.order));
    centres.open();
    centres.setRange({session.branchCode}, {session.branchCode});

    printer_.startReport(pageWidth);
    reporting::ReportOutput output(printer_);
    for (centres.first(); !centres.eof(); centres.next()) {
        if (printer_.currentLine > printer_.settings().linesPerPage - bottomMargin) {
            header();
            ++outcome.pages;
        }
        printer_.currentLine += 1;
        const int line = printer_.currentLine;
        printer_.pageWrite(line, 1, textFormat(QStringLiteral("%-10.10s"), {centres.asString(codeField)}));
        printer_.pageWrite(line, 13, centres.asString(descriptionField));
        ++outcome.lines;
    }
    // Emits the last page, which no header call has emitted.
    printer_.pageEmit();
    output.close();
    return outcome;
}

void CostCentreListing::header()
{
    // The page filled so far is emitted before clearing, so no rows are lost.
    printer_.pageEmit();
    printer_.pageClear();
    printer_.currentLine = 1;
    reporting::writeListingHeaderTop(printer_, {QStringLiteral("RELATORIO DE CENTROS DE CUSTO"), rightColumn,
                                                QStringLiteral("DATA.:"), QStringLiteral("PAG..:")});
    printer_.pageWrite(5, 1, QStringLiteral("CODIGO"));
    printer_.pageWrite(5, 13, QStringLiteral("DESCRICAO"));
    printer_.pageWrite(6, 1, reporting::listingRule(pageWidth));
    printer_.currentLine = 6;
}

}  // namespace chart
