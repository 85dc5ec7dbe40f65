/*
 * Runs the report command of contabil-cli for company 1, branch 1 of one shared demo installation
 * of 200 lines. Each report is written into a temporary folder and its bytes are read back.
 * pagesOf splits a text report into pages of a given length and checks that every line ends in CR
 * LF. The tests then check page counts, headings, column positions, PDF structure, and that bad
 * arguments exit with code 2 and leave no output file.
 */
#include "support/cli_process.h"
#include "support/demo_installation_suite.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using testing_support::CliRun;

// One demo installation for every test: the reports only read it.
class ReportCommands : public testing_support::DemoInstallationSuite<ReportCommands> {
public:
    // These static members reach DemoInstallationSuite through the class it is instantiated with:
    // 200 demo lines and no extra environment.
    static constexpr int demoLines = 200;
    static QProcessEnvironment environment() { return {}; }

protected:
    // Puts --home, company 1, branch 1 and "report" in front, so each test passes only the report
    // name and its options.
    CliRun report(const QStringList& arguments)
    {
        return testing_support::runCli(QStringList{"--home", home(), "--company", "1", "--branch", "1", "report"} +
                                       arguments);
    }

    // Google Test builds a new fixture object for each test, so out_ gives every test a folder of
    // its own.
    QString output(const QString& name) const { return out_.filePath(name); }

    // Returns an empty array when the file cannot be opened, so a missing report fails the checks
    // that follow instead of stopping the run.
    static QByteArray read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir out_;
};

// The pages of a text report: lines without their CR LF.
QList<QList<QByteArray>> pagesOf(const QByteArray& bytes, int pageLength)
{
    // Text ending in '\n' splits into a last element that is empty. It is checked and dropped. The
    // number of lines left must be a multiple of pageLength: for example, 132 lines at 66 make two
    // pages.
    QList<QByteArray> lines = bytes.split('\n');
    EXPECT_TRUE(lines.last().isEmpty());
    lines.removeLast();
    EXPECT_EQ(lines.size() % pageLength, 0);
    QList<QList<QByteArray>> pages;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i % pageLength == 0)
            pages.append(QList<QByteArray>());
        EXPECT_TRUE(lines[i].endsWith('\r')) << "line " << i + 1;
        // The '\r' checked just above is cut off, so the page lines hold text only.
        pages.last().append(lines[i].chopped(1));
    }
    return pages;
}

TEST_F(ReportCommands, CostCentresToAFileArePagesOf66LinesOf80ColumnsWithoutTheQuestion)
{
    const CliRun r = report({"cost-centres", "--lines", "66", "--output", output("cc.txt")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("Paginas: 1")) << r.out.toStdString();
    EXPECT_FALSE(r.err.contains("Confirma Emissao")) << r.err.toStdString();

    const QList<QList<QByteArray>> pages = pagesOf(read(output("cc.txt")), 66);
    ASSERT_FALSE(pages.isEmpty());
    for (const QList<QByteArray>& page : pages) {
        ASSERT_EQ(page.size(), 66);
        EXPECT_TRUE(page[0].startsWith("\x12\x1b"
                                       "2CONTABILIDADE:"));
        EXPECT_TRUE(page[2].startsWith("RELATORIO DE CENTROS DE CUSTO"));
        EXPECT_TRUE(page[2].mid(62).startsWith("PAG..:1"));
        for (int line = 2; line <= 66; ++line)
            EXPECT_TRUE(page[line - 1].size() == 80 || page[line - 1] == " ") << line;
    }
}

TEST_F(ReportCommands, ChartAndHistoriesWithTheirOptions)
{
    const CliRun chart = report({"chart", "--order", "code", "--from-code", "1", "--to-code", "30", "--first-page",
                                 "12", "--pitch", "compressed", "--lines", "20", "--output", output("chart.txt")});
    ASSERT_EQ(chart.exitCode, 0) << chart.err.toStdString();
    const QList<QList<QByteArray>> chartPages = pagesOf(read(output("chart.txt")), 20);
    // With 10 accounts per page, 30 accounts fill 3 pages. --first-page 12 numbers them 12 to 14.
    ASSERT_EQ(chartPages.size(), 3);  // 30 accounts on lines 8 to 17
    EXPECT_TRUE(chartPages[0][0].startsWith("\x0f\x1b"
                                            "2CONTABILIDADE:"));
    EXPECT_EQ(chartPages[0][2].mid(89, 8), "FOLHA:12");
    EXPECT_EQ(chartPages[2][2].mid(89, 8), "FOLHA:14");
    EXPECT_EQ(chartPages[0][7].mid(14, 6), "000001");
    EXPECT_EQ(chartPages[0][7].size(), 105);

    const CliRun histories = report({"histories", "--order", "code", "--to-code", "3", "--output", output("h.txt")});
    ASSERT_EQ(histories.exitCode, 0) << histories.err.toStdString();
    const QList<QList<QByteArray>> historyPages = pagesOf(read(output("h.txt")), 66);
    ASSERT_EQ(historyPages.size(), 1);
    EXPECT_TRUE(historyPages[0][2].startsWith("CADASTRO DE HISTORICOS"));
    EXPECT_EQ(historyPages[0][7].mid(10, 6), "000001");
    // With --to-code 3, the histories fill indexes 7 to 9, and index 10 is a line holding a single
    // space.
    EXPECT_EQ(historyPages[0][10], " ");
}

TEST_F(ReportCommands, ChartInGraphicModeIsDrawnIntoAPdfFile)
{
    const CliRun r = report({"chart", "--mode", "graphic", "--output", output("chart.pdf")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QByteArray pdf = read(output("chart.pdf"));
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));
    // The page count comes from the number after "Paginas: " on stdout. PDF page objects are
    // counted as "/Type /Page" followed by a newline or a space, which leaves out "/Type /Pages".
    const int pages = r.out.section("Paginas: ", 1).trimmed().toInt();
    EXPECT_GT(pages, 1);
    EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page "), pages);
}

TEST_F(ReportCommands, BadReportArgumentsAreUsageErrors)
{
    const QStringList bad[] = {
        {"ledger", "--output", output("x.txt")},
        {"chart"},
        {"chart", "--output", output("x.txt"), "--printer", "lp0"},
        {"chart", "--order", "nome", "--output", output("x.txt")},
        {"chart", "--from-classification", "1.2.3.4.5.6.7.8.9.10", "--output", output("x.txt")},
        {"cost-centres", "--aux", "--output", output("x.txt")},
        {"histories", "--lines", "0", "--output", output("x.txt")},
        {},
    };
    // Each argument set must exit with code 2, and none of them may create x.txt. The empty set is
    // among them.
    for (const QStringList& arguments : bad) {
        const CliRun r = report(arguments);
        EXPECT_EQ(r.exitCode, 2) << arguments.join(' ').toStdString() << "\n" << r.err.toStdString();
    }
    EXPECT_FALSE(QFile::exists(output("x.txt")));
}

}  // namespace
