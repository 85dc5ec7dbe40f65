/*
 * Runs ReportPrinter end to end with files in the fixture's home folder. A run calls startReport
 * with the page width and then outputOpen; for each page it calls pageEmit to send the previous
 * page, then pageClear and pageWrite; it ends with a final pageEmit and outputClose. The tests
 * check the exact bytes of text pages, the standard header, where output goes for each target
 * (port, default port, spool file for viewing, client folder on a terminal server, system printer
 * queue) and the graphic path. The desktop, graphic printer and system printers are reached
 * through PrinterServices members, which the helpers below set one at a time.
 */
#include "printer_fixture.h"

#include "reporting/spool_files.h"
#include "support/temp_company.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

#include <gtest/gtest.h>

using namespace reporting;

namespace {

// Records each desktop call: the spool files opened, and the progress captions with opening and
// closing marked.
class FakeDesktop : public SpoolDesktop {
public:
    void openSpoolFile(const QString& path) override { opened.append(path); }
    void openProgress(const QString& caption) override { captions.append(QStringLiteral("open ") + caption); }
    void setProgressCaption(const QString& caption) override { captions.append(caption); }
    void closeProgress() override { captions.append(QStringLiteral("close")); }

    QStringList opened;
    QStringList captions;
};

// Keeps the text of cell (1,1) of every page, the last job and page size, and the number of
// finished runs, so page order and job options can be checked.
class FakeGraphicPrinter : public GraphicPrinter {
public:
    void printPage(const PageGrid& grid, int pageLength, int pageWidth, const GraphicJob& job) override
    {
        firstCells.append(grid.cellText(1, 1));
        lastJob = job;
        lastSize = {pageLength, pageWidth};
    }
    void finishRun() override { ++finished; }

    QStringList firstCells;
    GraphicJob lastJob;
    std::pair<int, int> lastSize;
    int finished = 0;
};

// Creates the parent folder first, because spool tests place files in folders that do not exist
// yet.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

PrinterServices withDesktop(SpoolDesktop* desktop)
{
    PrinterServices services;
    services.desktop = desktop;
    return services;
}

PrinterServices withGraphic(GraphicPrinter* graphic)
{
    PrinterServices services;
    services.graphic = graphic;
    return services;
}

PrinterServices withSystemPrinters(const SystemPrinters* printers)
{
    PrinterServices services;
    services.systemPrinters = printers;
    return services;
}

// A run of `pages` pages, each with its number written at line 1.
void printPages(ReportPrinter& printer, int pages, int width)
{
    // The first pageEmit comes before any page is written and sends nothing; the last one sends
    // the final page before the output is closed.
    printer.startReport(width);
    printer.outputOpen();
    for (int page = 1; page <= pages; ++page) {
        printer.pageEmit();
        printer.pageClear();
        printer.pageWrite(1, 1, QString::number(page));
    }
    printer.pageEmit();
    printer.outputClose();
}

}  // namespace

TEST(ReportPrinter, TextPagesAreSentByteForByte)
{
    PrinterFixture f;
    auto printer = f.makePrinter();
    printer->settings().mode = PrintMode::Text;
    printer->settings().target = PrintTarget::Port;
    printer->settings().outputName = f.path(QStringLiteral("out.txt"));
    printer->settings().linesPerPage = 3;

    // startReport puts currentLine past the page end (99 for pages of up to 98 lines), so the
    // first line printed starts a page.
    printer->startReport(6);
    EXPECT_EQ(printer->currentLine, 99);
    printer->outputOpen();
    printer->pageEmit();  // before the first page: nothing
    printer->pageClear();
    printer->pageWrite(1, 1, QStringLiteral("AB"));
    printer->pageWrite(3, 2, QStringLiteral("ção"));
    // Row 4 lies past the three lines of the page and is dropped.
    printer->pageWrite(4, 1, QStringLiteral("not sent"));
    printer->pageEmit();
    printer->pageClear();
    // Changing the pitch between pages shows that each page starts with the pitch code that is
    // current when the page is emitted.
    f.session.printing.pitchCode = compressedPitch;
    printer->pageWrite(2, 6, QStringLiteral("Z"));
    printer->pageEmit();
    printer->outputClose();

    // Lines holding text are padded with spaces to the page width of 6, blank lines are a single
    // space, and every line ends in CR LF. Accented letters take one byte each, as in Latin-1.
    // Each page begins with its pitch byte followed by ESC and '2', and there is no form feed
    // between pages.
    const QByteArray expected = "\x12\x1B"
                                "2"
                                "AB    \r\n"
                                " \r\n"
                                " \xE7\xE3o  \r\n"
                                "\x0F\x1B"
                                "2"
                                " \r\n"
                                "     Z\r\n"
                                " \r\n";
    EXPECT_EQ(PrinterFixture::read(printer->settings().outputName), expected);
    EXPECT_EQ(printer->pageNumber, 3);

    // Without a pitch code the page starts with its first line.
    f.session.printing.pitchCode.clear();
    printer->settings().linesPerPage = 1;
    // The same output name is reused and the file holds only this run afterwards; with no pitch
    // code, neither the pitch byte nor ESC '2' is written.
    printPages(*printer, 1, 2);
    EXPECT_EQ(PrinterFixture::read(printer->settings().outputName), QByteArray("1 \r\n"));
}

TEST(ReportPrinter, PagesOfSixtySixLinesHaveNoFormFeed)
{
    PrinterFixture f;
    auto printer = f.makePrinter();
    printer->settings().mode = PrintMode::Text;
    printer->settings().outputName = f.path(QStringLiteral("out.txt"));
    printer->settings().linesPerPage = 66;
    printPages(*printer, 2, 80);

    const QByteArray bytes = PrinterFixture::read(f.path(QStringLiteral("out.txt")));
    EXPECT_FALSE(bytes.contains('\f'));
    // Splitting on the pitch byte leaves an empty part before the first page and then one part per
    // page.
    const QList<QByteArray> pages = bytes.split('\x12');
    ASSERT_EQ(pages.size(), 3);  // before the first pitch byte: nothing
    EXPECT_TRUE(pages[0].isEmpty());
    for (int i = 1; i <= 2; ++i) {
        EXPECT_TRUE(pages[i].startsWith("\x1B"
                                        "2" +
                                        QByteArray::number(i)));
        EXPECT_EQ(pages[i].count("\r\n"), 66);
        // Per page: ESC '2' (2 bytes), the first line padded to 80 plus CR LF (82), and 65 blank
        // lines of space, CR and LF (3 each).
        EXPECT_EQ(pages[i].size(), 2 + 80 + 2 + 65 * 3);
    }
}

TEST(ReportPrinter, StandardPageHeader)
{
    PrinterFixture f;
    f.session.branchName = QStringLiteral("FILIAL CENTRO");
    auto printer = f.makePrinter();
    printer->settings().mode = PrintMode::Text;
    printer->settings().outputName = f.path(QStringLiteral("out.txt"));
    printer->settings().linesPerPage = 7;
    printer->startReport(50);
    printer->outputOpen();
    printer->pageHeader(QStringLiteral("BALANCETE"), QStringLiteral("PERIODO 01/2025"));
    EXPECT_EQ(printer->currentLine, 5);
    printer->pageEmit();
    printer->outputClose();

    const QList<QByteArray> lines = PrinterFixture::read(f.path(QStringLiteral("out.txt"))).split('\n');
    ASSERT_EQ(lines.size(), 8);
    // Module and branch name are joined by a colon on the left, with the date at the right edge of
    // the 50 columns; the second and third lines likewise end with the time and the ten-digit page
    // number at the right edge.
    EXPECT_EQ(lines[0], "\x12\x1B"
                        "2CONTABILIDADE:FILIAL CENTRO       DATA.:12/03/2025\r");
    EXPECT_EQ(lines[1], "SISTEMA: VELKOR INFORMATICA LTDA  HORA.:  12:00:00\r");
    EXPECT_EQ(lines[2], "BALANCETE                         PAG..:0000000001\r");
    EXPECT_EQ(lines[3], "PERIODO 01/2025                                   \r");
    EXPECT_EQ(lines[4], QByteArray(50, '-') + "\r");
    EXPECT_EQ(lines[5], " \r");

    // Without a subtitle the rule is line 4; the page label of page 7 runs
    // from column 117 to 132 of a 132-column page.
    printer->settings().linesPerPage = 4;
    printer->startReport(132);
    printer->outputOpen();
    // Each pageHeader call starts a new page, so seven calls end on page 7, and only that last
    // page is checked below.
    for (int page = 1; page <= 7; ++page)
        printer->pageHeader(QStringLiteral("RAZAO"));
    EXPECT_EQ(printer->currentLine, 4);
    printer->pageEmit();
    printer->outputClose();
    const QList<QByteArray> last =
        PrinterFixture::read(f.path(QStringLiteral("out.txt"))).split('\x12').last().split('\n');
    EXPECT_EQ(last[2].mid(116, 16), "PAG..:0000000007");
    EXPECT_EQ(last[2].size(), 132 + 1);
    EXPECT_EQ(last[3], QByteArray(132, '-') + "\r");
}

TEST(ReportPrinter, FirstDetailLineStartsAPageAlsoOnLongPages)
{
    for (int linesPerPage : {58, 66, 98, 99, 150, 999}) {
        // startLineFor gives 99 for up to 98 lines per page and one past the page length above
        // that, so the start line always exceeds the page length minus each bottom margin tried
        // here: 0, 4 or 6.
        const int start = ReportPrinter::startLineFor(linesPerPage);
        EXPECT_EQ(start, linesPerPage <= 98 ? 99 : linesPerPage + 1) << linesPerPage;
        for (int margin : {0, 4, 6})
            EXPECT_GT(start, linesPerPage - margin) << linesPerPage;
    }

    PrinterFixture f;
    auto printer = f.makePrinter();
    printer->settings().linesPerPage = 200;
    printer->startReport(80);
    EXPECT_EQ(printer->pageLength, 200);
    EXPECT_EQ(printer->pageWidth, 80);
    EXPECT_EQ(printer->pageNumber, 0);
    // With 200 lines per page the start is 201, and a fresh printer's page number is 0.
    EXPECT_EQ(printer->currentLine, 201);
}

TEST(ReportPrinter, EmptyPortGoesToTheDefaultPort)
{
    PrinterFixture f;
    auto printer = f.makePrinter();
    printer->settings().mode = PrintMode::Text;
    printer->settings().target = PrintTarget::Port;
    printer->settings().linesPerPage = 1;

    // An empty output name on the Port target writes to LPT1, found here as a file in the home
    // folder.
    printPages(*printer, 1, 1);
    EXPECT_EQ(PrinterFixture::read(f.path(QStringLiteral("LPT1"))), QByteArray("\x12\x1B"
                                                                               "21\r\n"));

    // The Impressao/PortaPadrao program setting replaces that default port for the next run.
    f.programSettings.setValue(QStringLiteral("Impressao/PortaPadrao"), f.path(QStringLiteral("dev/lp0")));
    QDir().mkpath(f.path(QStringLiteral("dev")));
    printPages(*printer, 1, 1);
    EXPECT_EQ(PrinterFixture::read(f.path(QStringLiteral("dev/lp0"))), QByteArray("\x12\x1B"
                                                                                  "21\r\n"));
}

TEST(ReportPrinter, TargetThatCannotBeOpenedFailsAtTheFirstWrite)
{
    PrinterFixture f;
    auto printer = f.makePrinter();
    printer->settings().mode = PrintMode::Text;
    printer->settings().outputName = f.path(QStringLiteral("missing/folder/out.txt"));
    printer->settings().linesPerPage = 5;

    // No page: no error.
    printer->startReport(10);
    printer->outputOpen();
    printer->pageEmit();
    EXPECT_NO_THROW(printer->outputClose());

    printer->startReport(10);
    // ReportOutput is built on the printer in place of outputOpen. The first pageEmit has no page
    // yet and writes nothing, so the missing folder shows up only when the second pageEmit sends a
    // page, which raises an OutputError whose message names the output.
    ReportOutput output(*printer);
    printer->pageEmit();
    printer->pageClear();
    try {
        printer->pageEmit();
        ADD_FAILURE() << "no error";
    } catch (const OutputError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Erro de gravacao em ") + printer->settings().outputName))
            << e.message().toStdString();
    }
}

TEST(ReportPrinter, SpoolFileName)
{
    struct Case {
        QDateTime moment;
        const char* name;
    };
    // Names are TMP followed by digits taken from the moment. With the fixture's day 45728 they
    // read as that day count followed by the digits of the day fraction with its point dropped:
    // midnight adds 0, noon (0.5) adds 05 and 18:00 (0.75) adds 075.
    const std::vector<Case> cases = {
        {QDateTime(QDate(2025, 3, 12), QTime(12, 0, 0)), "TMP4572805"},
        {QDateTime(QDate(2025, 3, 12), QTime(0, 0, 0)), "TMP457280"},
        {QDateTime(QDate(2025, 3, 12), QTime(18, 0, 0)), "TMP45728075"},
        {QDateTime(QDate(2025, 3, 12), QTime(14, 30, 15, 250)), "TMP457280604343171296296"},
        {QDateTime(QDate(1899, 12, 31), QTime(0, 0, 0, 500)), "TMP1000000578703703703704"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(spoolFileName(c.moment), QString::fromLatin1(c.name)) << c.moment.toString().toStdString();
}

TEST(ReportPrinter, ViewTargetWritesASpoolFileOpensItAndDropsOtherDays)
{
    PrinterFixture f;
    const QString spool = f.path(QStringLiteral("spool"));
    f.programSettings.setValue(QStringLiteral("Impressao/PastaSpool"), spool);
    // Four older files: an .IMP from another day, another one from another day in lower case, an
    // .IMP whose name starts with the same day digits, and a file that is not .IMP.
    for (const char* name : {"TMP457270123.IMP", "tmp45000.imp", "TMP4572899.IMP", "TMP1.txt"})
        writeFile(spool + QLatin1Char('/') + QLatin1String(name), "old");

    FakeDesktop desktop;
    auto printer = f.makePrinter(withDesktop(&desktop));
    printer->settings().mode = PrintMode::Text;
    printer->settings().target = PrintTarget::View;
    printer->settings().linesPerPage = 1;

    // A run that never writes a header opens an empty spool file.
    printer->startReport(10);
    printer->outputOpen();
    printer->pageEmit();
    printer->outputClose();

    // The spool file is named from the fixed clock and becomes outputName. The desktop is asked to
    // open it even though the run wrote no page, so the file is empty.
    const QString spoolFile = spool + QStringLiteral("/TMP4572805.IMP");
    EXPECT_EQ(printer->settings().outputName, spoolFile);
    EXPECT_EQ(desktop.opened, QStringList{spoolFile});
    EXPECT_EQ(PrinterFixture::read(spoolFile), QByteArray());
    EXPECT_TRUE(desktop.captions.isEmpty());  // no progress without terminal server
    QStringList left = QDir(spool).entryList(QDir::Files);
    left.sort();
    // .IMP files of other days are removed whatever the case of their names, while same-day spool
    // files and other extensions stay.
    EXPECT_EQ(left, (QStringList{QStringLiteral("TMP1.txt"), QStringLiteral("TMP4572805.IMP"),
                                 QStringLiteral("TMP4572899.IMP")}));
}

TEST(ReportPrinter, TerminalServerSpoolPaths)
{
    struct Case {
        const char* what;
        const char* impTmp;     // null: no ImpTmp.txt
        const char* dirImpTmp;  // null: no parameter
        const char* folder;     // below the client-drive root
        const char* clientFolder;
    };
    // The folder comes from the first line of C/ImpTmp.txt under the client-drive root when that
    // line names a folder inside the root; its drive letter becomes the first folder, so D:\Temp
    // gives D/Temp and clientFolder D\Temp. Otherwise it comes from the company's DirImpTmp
    // parameter, with the folder created and clientFolder cleared, and failing both it is C. A
    // path that climbs out of the root, or an empty file, counts as no ImpTmp.txt.
    const std::vector<Case> cases = {
        {"ImpTmp.txt names the folder", "D:\\Temp\r\nsecond line\r\n", "Outra", "D/Temp", "D\\Temp"},
        {"no ImpTmp.txt: DirImpTmp, created", nullptr, "Spool\\Rel", "Spool/Rel", ""},
        {"no ImpTmp.txt, no parameter: C", nullptr, nullptr, "C", ""},
        {"ImpTmp.txt leaving the root is ignored", "..\\..\\etc", "Spool", "Spool", ""},
        {"empty ImpTmp.txt", "", nullptr, "C", ""},
    };
    for (const Case& c : cases) {
        PrinterFixture f;
        testing_support::TempCompany company;
        f.session.company = &company.db();
        f.session.printing.terminalServer = true;
        // Preset so the test can show that the run overwrites the value.
        f.session.printing.clientFolder = QStringLiteral("from branch selection");
        const QString root = f.path(QStringLiteral("client"));
        f.programSettings.setValue(QStringLiteral("Impressao/RaizClienteTS"), root);
        QDir().mkpath(root + QStringLiteral("/C"));
        QDir().mkpath(root + QStringLiteral("/D/Temp"));
        if (c.impTmp)
            writeFile(root + QStringLiteral("/C/ImpTmp.txt"), c.impTmp);
        if (c.dirImpTmp) {
            company.db().execRaw(
                QStringLiteral("INSERT INTO \"ParametrosEmpresa\" (\"Filial\", \"NomeParametro\", \"ValorStr\") "
                               "VALUES (1, 'DirImpTmp', '%1')")
                    .arg(QLatin1String(c.dirImpTmp)));
        }

        auto printer = f.makePrinter();
        printer->settings().mode = PrintMode::Text;
        printer->settings().target = PrintTarget::TerminalServer;
        printer->settings().linesPerPage = 2;
        printPages(*printer, 1, 3);

        const QString expected = root + QLatin1Char('/') + QLatin1String(c.folder) + QStringLiteral("/TMP4572805.IMP");
        EXPECT_EQ(printer->settings().outputName, expected) << c.what;
        EXPECT_EQ(PrinterFixture::read(expected), QByteArray("\x12\x1B"
                                                             "21  \r\n \r\n"))
            << c.what;
        EXPECT_EQ(f.session.printing.clientFolder, QString::fromLatin1(c.clientFolder)) << c.what;
        EXPECT_EQ(f.ui.lastMessage().text, terminalServerReadyMessage()) << c.what;
        // With no desktop in the services, progress goes to the UI: the file path first, then one
        // caption per printed line. The last message shown is the ready message.
        EXPECT_EQ(f.ui.progressTexts(), (QStringList{expected, QStringLiteral("Pagina: 1   Linha: 1"),
                                                     QStringLiteral("Pagina: 1   Linha: 2")}))
            << c.what;
    }
}

TEST(ReportPrinter, TerminalServerMessageAndProgressWindow)
{
    EXPECT_EQ(
        terminalServerReadyMessage(),
        QStringLiteral("O relatorio já pode ser impresso...\r\n \r\no arquivo foi gerado na pasta\r\n \r\nC:\\\r\n"
                       " \r\nMinimize o Remote Desktop, e dê um duplo clique no\r\n \r\n"
                       "ícone ImpTmp do seu desktop."));

    PrinterFixture f;
    f.session.printing.terminalServer = true;
    QDir().mkpath(f.path(QStringLiteral("tsclient/C")));
    FakeDesktop desktop;
    // No RaizClienteTS setting is given, so the client root is tsclient under the home folder, and
    // the spool file goes into its C folder.
    auto printer = f.makePrinter(withDesktop(&desktop));
    printer->settings().mode = PrintMode::Text;
    printer->settings().target = PrintTarget::View;
    printer->settings().linesPerPage = 2;
    printPages(*printer, 2, 3);

    const QString spoolFile = f.path(QStringLiteral("tsclient/C/TMP4572805.IMP"));
    EXPECT_EQ(desktop.opened, QStringList{spoolFile});
    // With a desktop, the progress captions go to the desktop, one per line across both pages,
    // between open and close.
    EXPECT_EQ(desktop.captions,
              (QStringList{QStringLiteral("open ") + spoolFile, QStringLiteral("Pagina: 1   Linha: 1"),
                           QStringLiteral("Pagina: 1   Linha: 2"), QStringLiteral("Pagina: 2   Linha: 1"),
                           QStringLiteral("Pagina: 2   Linha: 2"), QStringLiteral("close")}));
    // The View target opens the spool file on the desktop instead, so no ready message is shown.
    EXPECT_TRUE(f.ui.messages().empty());
    EXPECT_EQ(PrinterFixture::read(spoolFile), QByteArray("\x12\x1B"
                                                          "21  \r\n \r\n\x12\x1B"
                                                          "22  \r\n \r\n"));
}

TEST(ReportPrinter, GraphicModeDrawsEachPageAndIgnoresTheTextTarget)
{
    PrinterFixture f;
    f.session.printing.pitchCode = compressedPitch;
    {
        auto printer = f.makePrinter();
        printer->settings().mode = PrintMode::Graphic;
        // Graphic mode with no graphic printer in the services refuses to open the output.
        EXPECT_THROW(printer->outputOpen(), AppError);
    }

    FakeGraphicPrinter graphic;
    auto printer = f.makePrinter(withGraphic(&graphic));
    printer->settings().mode = PrintMode::Graphic;
    printer->settings().target = PrintTarget::View;
    printer->settings().orientation = Orientation::Landscape;
    printer->settings().linesPerPage = 58;
    printer->settings().pdfFileName = QStringLiteral("/x.pdf");
    printPages(*printer, 3, 132);

    // Every page is handed to the graphic printer in order and the run is finished once. The job
    // takes its title from the module name and its compressed flag from the session pitch, and the
    // View target does not produce a spool file.
    EXPECT_EQ(graphic.firstCells, (QStringList{"1", "2", "3"}));
    EXPECT_EQ(graphic.finished, 1);
    EXPECT_EQ(graphic.lastJob.title, QStringLiteral("CONTABILIDADE"));
    EXPECT_EQ(graphic.lastJob.orientation, Orientation::Landscape);
    EXPECT_TRUE(graphic.lastJob.compressed);
    EXPECT_EQ(graphic.lastJob.pdfFileName, QStringLiteral("/x.pdf"));
    EXPECT_EQ(graphic.lastSize, std::make_pair(58, 132));
    EXPECT_TRUE(QDir(f.home.path()).entryList({QStringLiteral("*.IMP")}, QDir::Files).isEmpty());
}

TEST(ReportPrinter, RawTextToASystemPrinter)
{
    // A stand-in for the spooler's "lp" that keeps its arguments and input.
    PrinterFixture f;
    const QString bin = f.path(QStringLiteral("bin"));
    QDir().mkpath(bin);
    const QString log = f.path(QStringLiteral("lp.log"));
    // The script writes its arguments to lp.log.args and its input to lp.log, and the bin folder
    // goes first in PATH so that it is found before any other lp.
    writeFile(bin + QStringLiteral("/lp"),
              QStringLiteral("#!/bin/sh\necho \"$@\" > '%1.args'\ncat > '%1'\n").arg(log).toUtf8());
    QFile::setPermissions(bin + QStringLiteral("/lp"), QFile::ReadOwner | QFile::ExeOwner | QFile::WriteOwner);
    const QByteArray oldPath = qgetenv("PATH");
    qputenv("PATH", bin.toUtf8() + ':' + oldPath);

    struct OnePrinter : SystemPrinters {
        QStringList entries() const override { return {QStringLiteral("Matricial on Matricial")}; }
        bool hasQueue(const QString& port) const override { return port == QLatin1String("Matricial"); }
    } printers;
    auto printer = f.makePrinter(withSystemPrinters(&printers));
    printer->settings().mode = PrintMode::Text;
    printer->settings().outputName = QStringLiteral("Matricial");
    printer->settings().linesPerPage = 1;
    printPages(*printer, 2, 2);
    // PATH is restored right after the run, before any check, so later tests see the original
    // search path.
    qputenv("PATH", oldPath);

    // An output name that matches a queue of the system printers sends the raw page bytes to lp,
    // with the queue as destination, the raw option, and the module name as the job title.
    EXPECT_EQ(PrinterFixture::read(log), QByteArray("\x12\x1B"
                                                    "21 \r\n\x12\x1B"
                                                    "22 \r\n"));
    EXPECT_EQ(PrinterFixture::read(log + QStringLiteral(".args")),
              QByteArray("-d Matricial -o raw -t CONTABILIDADE\n"));
}
