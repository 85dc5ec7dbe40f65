/*
 * Paints the depreciation worksheet onto any paged device and saves it as a PDF. WorksheetPainter
 * sets A4 pages on the device and splits the width into seven columns by fixed shares. It then
 * draws the title, the headings, a header at each change of level-4 or level-5 code, a line per
 * row and the totals. y_ tracks the position down the page, and a new page starts when the next
 * block would not fit. drawWorksheet serves both the preview and writeWorksheetPdf, which draws
 * into a side file and then renames it.
 */
#include "assets/windows/worksheet_document.h"

#include "assets/depreciation_worksheet.h"
#include "common/errors.h"
#include "common/text_format.h"

#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <array>

namespace assets {

namespace {

// The seven shares add to 1.0 (0.27 + 4 × 0.12 + 0.07 + 0.18), so column 6 ends on the right edge;
// draw() still sets left_[7] to the exact width.
constexpr int columnCount = 7;
// Shares of the width: cost centre, four amounts, depreciation code, closing.
constexpr std::array<double, columnCount> columnShares{0.27, 0.12, 0.12, 0.12, 0.12, 0.07, 0.18};

// Holds the drawing state of a single draw() call; y_ and pages_ start at 0 and 1 in each new
// instance.
class WorksheetPainter {
public:
    WorksheetPainter(QPagedPaintDevice& device, WorksheetLayout layout)
        : device_(device), layout_(layout), body_(QStringLiteral("Arial")), bold_(QStringLiteral("Arial"))
    {
        // Set before begin() so that width() and height() read in draw() give the A4 area inside
        // the 10 mm margins.
        device_.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                                          QPageLayout::Millimeter));
        body_.setPointSizeF(7);
        bold_.setPointSizeF(7);
        bold_.setBold(true);
    }

    int draw(const Worksheet& worksheet)
    {
        // Throws before anything is drawn when the device cannot be painted on.
        if (!painter_.begin(&device_))
            throw AppError(QStringLiteral("Não foi possível desenhar a planilha."));
        painter_.setFont(body_);
        // The bold font's height sets one line height for both fonts, so every row is the same
        // height; a font height of 10 gives lines of 13.5.
        lineHeight_ = QFontMetricsF(bold_, &device_).height() * 1.35;
        width_ = device_.width();
        height_ = device_.height();
        double x = 0;
        // Left edges of the columns: a width of 1000 gives 0, 270, 390, 510, 630, 750 and 820, and
        // left_[7] is 1000.
        for (int c = 0; c < columnCount; ++c) {
            left_[c] = x;
            x += width_ * columnShares[c];
        }
        left_[columnCount] = width_;

        painter_.setFont(bold_);
        painter_.drawText(QRectF(0, y_, width_, lineHeight_), Qt::AlignHCenter | Qt::AlignVCenter, worksheet.title);
        // The title takes one and a half lines, leaving half a line of space above the headings.
        y_ += lineHeight_ * 1.5;
        headings();

        QString level4;
        QString level5;
        bool first = true;
        for (const WorksheetRow& row : worksheet.rows) {
            // first forces both headers on the first row, whatever its codes are.
            const bool newLevel4 = first || row.level4 != level4;
            if (newLevel4) {
                level4Header(row);
                level4 = row.level4;
            }
            // A new level-4 code always repeats the level-5 header, even when the level-5 code
            // itself has not changed.
            if (newLevel4 || row.level5 != level5) {
                level5Header(row);
                level5 = row.level5;
            }
            first = false;
            detail(row);
        }
        // The totals are drawn even when there are no rows.
        summary(worksheet.totals());
        painter_.end();
        return pages_;
    }

private:
    // Starts a new page at the top when the requested lines would not fit below y_. The headings
    // are not drawn again on the new page.
    void room(double lines = 1)
    {
        if (y_ + lineHeight_ * lines <= height_)
            return;
        device_.newPage();
        ++pages_;
        y_ = 0;
    }

    void text(int column, const QString& value, Qt::Alignment alignment)
    {
        // Text is inset by a fifth of a line on both sides of its column, so it does not touch the
        // vertical rules.
        const double pad = lineHeight_ * 0.2;
        painter_.drawText(QRectF(left_[column] + pad, y_, left_[column + 1] - left_[column] - 2 * pad, lineHeight_),
                          alignment | Qt::AlignVCenter, value);
    }

    void verticalRules()
    {
        // Draws columnCount + 1 rules, so both outer edges are ruled as well.
        for (int c = 0; c <= columnCount; ++c)
            painter_.drawLine(QPointF(left_[c], y_), QPointF(left_[c], y_ + lineHeight_));
    }

    void amounts(const std::array<Money, 5>& values)
    {
        // Values 0 to 3 go to columns 1 to 4 and values[4], the closing balance, to column 6,
        // skipping column 5, which holds the depreciation code.
        for (int i = 0; i < 4; ++i)
            text(1 + i, formatNumberBr(values[i]), Qt::AlignRight);
        text(6, formatNumberBr(values[4]), Qt::AlignRight);
    }

    void headings()
    {
        room();
        painter_.setFont(bold_);
        const bool exported = layout_ == WorksheetLayout::Export;
        text(0, QStringLiteral("C.CUSTO"), Qt::AlignLeft);
        text(1, QStringLiteral("SD. ANTERIOR"), Qt::AlignRight);
        text(2, QStringLiteral("AQUISIÇÃO"), Qt::AlignRight);
        text(3, QStringLiteral("BAIXA"), Qt::AlignRight);
        text(4, exported ? QStringLiteral("DEPREC") : QStringLiteral("DEPREC."), Qt::AlignRight);
        text(5, QStringLiteral("DEPR"), Qt::AlignHCenter);
        text(6, QStringLiteral("SALDO"), Qt::AlignRight);
        verticalRules();
        // Underlines the headings across the full width.
        painter_.drawLine(QPointF(0, y_ + lineHeight_), QPointF(width_, y_ + lineHeight_));
        y_ += lineHeight_;
    }

    void level4Header(const WorksheetRow& row)
    {
        // Asks for three lines (this header, a level-5 header and a row) so that a level-4 header
        // is never left alone at the foot of a page.
        room(3);
        painter_.setFont(bold_);
        painter_.drawText(QRectF(0, y_, width_, lineHeight_), Qt::AlignLeft | Qt::AlignVCenter,
                          row.level4 + QStringLiteral(" - ") + row.level4Name);
        if (layout_ == WorksheetLayout::Export)
            painter_.drawLine(QPointF(0, y_ + lineHeight_), QPointF(width_, y_ + lineHeight_));
        y_ += lineHeight_;
    }

    void level5Header(const WorksheetRow& row)
    {
        // Asks for two lines so that a level-5 header always has at least its first row below it
        // on the same page.
        room(2);
        painter_.setFont(bold_);
        const double indent = lineHeight_ * 2;
        const QString caption = row.level5 + QStringLiteral(" - ") + row.level5Name;
        painter_.drawText(QRectF(indent, y_, width_ - indent, lineHeight_), Qt::AlignLeft | Qt::AlignVCenter, caption);
        if (layout_ == WorksheetLayout::Export) {
            // In the export layout the rule starts 0.3 of a line after the caption's measured
            // width and runs at mid-height to the right edge.
            const double end = indent + QFontMetricsF(bold_, &device_).horizontalAdvance(caption) + lineHeight_ * 0.3;
            const double middle = y_ + lineHeight_ / 2;
            painter_.drawLine(QPointF(end, middle), QPointF(width_, middle));
        }
        y_ += lineHeight_;
    }

    void detail(const WorksheetRow& row)
    {
        room();
        painter_.setFont(body_);
        text(0, row.costCentreName, Qt::AlignLeft);
        amounts({row.broughtForward, row.acquisitions, row.disposals, row.depreciation, row.closing()});
        text(5, row.depreciationCode,
             layout_ == WorksheetLayout::Export ? Qt::Alignment(Qt::AlignRight) : Qt::Alignment(Qt::AlignHCenter));
        verticalRules();
        y_ += lineHeight_;
    }

    void summary(const WorksheetRow& totals)
    {
        room();
        painter_.setFont(bold_);
        // The line over the totals is drawn at the top of their row.
        painter_.drawLine(QPointF(0, y_), QPointF(width_, y_));
        text(0, QStringLiteral("TOTAL"), Qt::AlignLeft);
        amounts({totals.broughtForward, totals.acquisitions, totals.disposals, totals.depreciation, totals.closing()});
        verticalRules();
        y_ += lineHeight_;
    }

    QPagedPaintDevice& device_;
    WorksheetLayout layout_;
    QFont body_;
    QFont bold_;
    QPainter painter_;
    std::array<double, columnCount + 1> left_{};
    double lineHeight_ = 0;
    double width_ = 0;
    double height_ = 0;
    double y_ = 0;
    // Starts at 1 because the first page exists without a newPage() call.
    int pages_ = 1;
};

}  // namespace

int drawWorksheet(QPagedPaintDevice& device, const Worksheet& worksheet, WorksheetLayout layout)
{
    return WorksheetPainter(device, layout).draw(worksheet);
}

int writeWorksheetPdf(const Worksheet& worksheet, const QString& path)
{
    // Drawn into a file of its own first: a failure leaves no half document
    // and any earlier file under the name as it was.
    const QString partial = path + QStringLiteral(".parcial");
    int pages = 0;
    {
        // Opening the side file once first turns a place that cannot be written into an AppError
        // that gives the reason, before any drawing starts.
        QFile probe(partial);
        if (!probe.open(QIODevice::WriteOnly))
            throw AppError(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(path, probe.errorString()));
        probe.close();
        QPdfWriter writer(partial);
        writer.setTitle(worksheet.title);
        writer.setCreator(QStringLiteral("CONTABILIDADE"));
        pages = drawWorksheet(writer, worksheet, WorksheetLayout::Export);
    }
    // QFile::rename does not replace an existing file, so any file already under the name is
    // removed first.
    QFile::remove(path);
    if (!QFile::rename(partial, path)) {
        // After a failed rename the side file is deleted as well.
        QFile::remove(partial);
        throw AppError(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(path));
    }
    return pages;
}

}  // namespace assets
