/*
 * Renders character-grid pages through Qt printing, turning each grid cell into fixed-pitch text
 * placed by cell width and a line height taken from the point size. A system printer job opens and
 * closes inside a single printPage call. A PDF document stays open in pdfPrinter_ and pdfPainter_
 * across calls, one page per call, until finishRun or a new file name closes it. Every failure to
 * start, add a page or close is raised as an AppError.
 */
#include "reporting/windows/qt_graphic_printer.h"

#include "common/errors.h"
#include "reporting/page_grid.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>

#include <cmath>

namespace reporting {

QtGraphicPrinter::QtGraphicPrinter() = default;

QtGraphicPrinter::~QtGraphicPrinter()
{
    // Ends an open PDF without finishRun, so destruction never throws.
    if (pdfPainter_ && pdfPainter_->isActive())
        pdfPainter_->end();
}

int QtGraphicPrinter::pointSize(const GraphicJob& job)
{
    if (!job.compressed)
        return 12;
    return job.orientation == Orientation::Landscape ? 8 : 7;
}

void QtGraphicPrinter::setUp(QPrinter& printer, const GraphicJob& job)
{
    // Full page puts coordinate 0,0 at the paper's corner rather than at the printable margin.
    printer.setFullPage(true);
    printer.setPageOrientation(job.orientation == Orientation::Landscape ? QPageLayout::Landscape
                                                                         : QPageLayout::Portrait);
    printer.setDocName(job.title);
    // A PDF file name takes precedence over a printer name; with both empty the default printer
    // stays.
    if (!job.pdfFileName.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(job.pdfFileName);
    } else if (!job.printerName.isEmpty()) {
        printer.setPrinterName(job.printerName);
    }
}

void QtGraphicPrinter::drawPage(QPainter& painter, const QPrinter& printer, const PageGrid& grid, int pageLength,
                                int pageWidth, const GraphicJob& job)
{
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    const int points = pointSize(job);
    font.setPointSize(points);
    painter.setFont(font);
    painter.setPen(Qt::black);

    const QFontMetrics metrics = painter.fontMetrics();
    const int cellWidth = metrics.horizontalAdvance(QLatin1Char('M'));
    // Derived from points, not from the font metrics: at 12 points and a resolution of 600,
    // round(12 * 600 / 72) = 100 device units per line.
    const int lineHeight = int(std::lround(points * printer.resolution() / 72.0));
    const int ascent = metrics.ascent();

    for (int line = 1; line <= pageLength; ++line) {
        const int y = (line - 1) * lineHeight;
        int x = 0;
        for (int column = 1; column <= pageWidth; ++column) {
            if (grid.cellIsSpace(line, column)) {
                x += cellWidth;
                continue;
            }
            const QString text = grid.cellText(line, column);
            // Adding the ascent moves the baseline down so the glyph tops line up with the top of
            // the line.
            painter.drawText(x, y + ascent, text);
            // A cell's text advances x by its length in cells, e.g. three characters at width 50
            // move 150 units.
            x += int(text.size()) * cellWidth;
        }
    }
}

void QtGraphicPrinter::printPage(const PageGrid& grid, int pageLength, int pageWidth, const GraphicJob& job)
{
    if (job.pdfFileName.isEmpty()) {
        QPrinter printer(QPrinter::HighResolution);
        setUp(printer, job);
        QPainter painter;
        if (!painter.begin(&printer))
            throw AppError(QStringLiteral("Nao foi possivel imprimir em ") + (printer.printerName().isEmpty()
                                                                                  ? QStringLiteral("impressora padrao")
                                                                                  : printer.printerName()));
        drawPage(painter, printer, grid, pageLength, pageWidth, job);
        painter.end();
        return;
    }

    // Changing to another PDF file first closes the current one, which can throw.
    if (pdfPainter_ && pdfFileName_ != job.pdfFileName)
        finishRun();
    if (!pdfPainter_) {
        pdfPrinter_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        setUp(*pdfPrinter_, job);
        pdfPainter_ = std::make_unique<QPainter>();
        if (!pdfPainter_->begin(pdfPrinter_.get())) {
            // Both are reset so the next call tries again from scratch.
            pdfPainter_.reset();
            pdfPrinter_.reset();
            throw AppError(QStringLiteral("Nao foi possivel gravar o arquivo PDF ") + job.pdfFileName);
        }
        pdfFileName_ = job.pdfFileName;
    } else if (!pdfPrinter_->newPage()) {
        throw AppError(QStringLiteral("Nao foi possivel gravar o arquivo PDF ") + job.pdfFileName);
    }
    drawPage(*pdfPainter_, *pdfPrinter_, grid, pageLength, pageWidth, job);
}

void QtGraphicPrinter::finishRun()
{
    if (!pdfPainter_)
        return;
    // State is cleared before the possible throw, so a failed close still leaves the printer ready
    // for a new run.
    const bool ended = pdfPainter_->end();
    pdfPainter_.reset();
    pdfPrinter_.reset();
    const QString fileName = pdfFileName_;
    pdfFileName_.clear();
    if (!ended)
        throw AppError(QStringLiteral("Nao foi possivel gravar o arquivo PDF ") + fileName);
}

}  // namespace reporting
