/*
 * Renders reports through QtGraphicPrinter into PDF files and inspects them with the pdfinfo and
 * pdftoppm command-line tools. printToPdf drives a ReportPrinter in graphic mode page by page. The
 * first test checks the page count, the landscape page size, and that page one carries text
 * reaching the top-left corner. The second test checks the point sizes chosen for pitch and
 * orientation.
 */
#include "reporting/report_printer.h"
#include "reporting/windows/qt_graphic_printer.h"
#include "session/session_context.h"
#include "support/scripted_ui.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace reporting;

namespace {

// Runs pdfinfo on the file and returns the value after "field:" on the matching output line,
// trimmed; for "Pages:   3" and field "Pages" it returns "3". It returns an empty string if the
// tool does not finish within 30 seconds or no line matches.
QString pdfInfo(const QString& pdf, const QString& field)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    if (!info.waitForFinished(30000))
        return {};
    for (const QString& line : QString::fromUtf8(info.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (line.startsWith(field + QLatin1Char(':')))
            return line.mid(field.size() + 1).trimmed();
    return {};
}

// Counts pixels whose gray level is below 128, the darker half of the 0 to 255 range.
int darkPixels(const QImage& image)
{
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ++dark;
    return dark;
}

// A report of `pages` pages of 132 columns drawn into a PDF file.
void printToPdf(const QString& pdf, Orientation orientation, const QString& pitch, int pages)
{
    session::SessionContext session;
    session.moduleName = QStringLiteral("CONTABILIDADE");
    session.printing.pitchCode = pitch;
    ScriptedUi ui;
    QtGraphicPrinter graphic;
    PrinterServices services;
    services.graphic = &graphic;
    ReportPrinter printer(session, ui, services);
    printer.settings().mode = PrintMode::Graphic;
    printer.settings().orientation = orientation;
    printer.settings().linesPerPage = 58;
    printer.settings().pdfFileName = pdf;

    printer.startReport(132);
    ReportOutput output(printer);
    for (int page = 1; page <= pages; ++page) {
        printer.pageHeader(QStringLiteral("BALANCETE DE VERIFICACAO"));
        for (int line = printer.currentLine + 1; line <= 50; ++line)
            printer.pageWrite(line, 1,
                              QStringLiteral("%1 CAIXA E EQUIVALENTES  1.234,56D").arg(line, 6, 10, QLatin1Char('0')));
    }
    // The final page is emitted explicitly before the output is closed.
    printer.pageEmit();
    output.close();
}

}  // namespace

TEST(GraphicOutput, EachPageOfTheReportIsAPageOfThePdf)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("balancete.pdf"));
    printToPdf(pdf, Orientation::Landscape, compressedPitch, 3);

    EXPECT_EQ(pdfInfo(pdf, QStringLiteral("Pages")), QStringLiteral("3"));
    // pdfinfo reports the size as "W x H pts", so after splitting on spaces index 0 is the width
    // and index 2 the height.
    const QStringList size = pdfInfo(pdf, QStringLiteral("Page size")).split(QLatin1Char(' '));
    ASSERT_GE(size.size(), 3);
    EXPECT_GT(size[0].toDouble(), size[2].toDouble());  // landscape

    // Renders only page 1 at 50 dpi; the test then expects the image under the "page" prefix with
    // "-1.png" appended.
    ASSERT_EQ(QProcess::execute(QStringLiteral("pdftoppm"),
                                {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("50"),
                                 QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                                 pdf, dir.filePath(QStringLiteral("page"))}),
              0);
    const QImage image(dir.filePath(QStringLiteral("page-1.png")));
    ASSERT_FALSE(image.isNull());
    const int dark = darkPixels(image);
    // More than 1000 dark pixels shows that text was drawn; fewer than a quarter of all pixels
    // rules out a solid fill.
    EXPECT_GT(dark, 1000);
    EXPECT_LT(dark, image.width() * image.height() / 4);  // text, not a black page

    // The text starts at the paper's corner: the top-left band is written.
    const QImage corner = image.copy(0, 0, image.width() / 4, image.height() / 10);
    // The band checked is the left quarter of the width and the top tenth of the height.
    EXPECT_GT(darkPixels(corner), 50);
}

TEST(GraphicOutput, FontSizesAndPitch)
{
    GraphicJob job;
    // Point size is 12 by default, 7 for compressed pitch in portrait and 8 for compressed pitch
    // in landscape.
    EXPECT_EQ(QtGraphicPrinter::pointSize(job), 12);
    job.compressed = true;
    EXPECT_EQ(QtGraphicPrinter::pointSize(job), 7);
    job.orientation = Orientation::Landscape;
    EXPECT_EQ(QtGraphicPrinter::pointSize(job), 8);

    // Normal pitch in portrait draws too.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("normal.pdf"));
    printToPdf(pdf, Orientation::Portrait, normalPitch, 1);
    EXPECT_EQ(pdfInfo(pdf, QStringLiteral("Pages")), QStringLiteral("1"));
}
