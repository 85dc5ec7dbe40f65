/*
 * Drives the print-type dialog model without a window. show() copies the session's PrintSettings
 * and the printer lists into the controls, the choose, select and set methods change those
 * controls as clicks would, and accept() writes the choice back into the settings. chooseGraphic
 * and clickTsLabel also take the settings directly. The tests check the control states after each
 * step, the target and names written on OK, how a second show() restores the previous choice, and
 * the helpers that derive printer ports from system entries or from Printers.txt.
 */
#include "reporting/print_type_model.h"

#include "reporting/printer_platform.h"
#include "session/session_context.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace reporting;

namespace {

// Bundles a model with its session; settings is a reference into session.printing, so whatever
// ok() writes is what the next show() reads.
struct Dialog {
    PrintTypeModel model;
    session::SessionContext session;
    PrintSettings& settings = session.printing;
    // Printer entries and their ports are parallel lists: index 0 has port LPT1 and index 1 has
    // port laser, and accept() copies the port to outputName.
    PrinterLists lists{{QStringLiteral("Epson on LPT1:"), QStringLiteral("Laser on laser")},
                       {QStringLiteral("LPT1"), QStringLiteral("laser")}};

    Dialog() { session.printing.pitchCode = normalPitch; }
    void show() { model.show(settings, lists); }
    void ok() { model.accept(settings); }
    const PrintTypeControls& c() const { return model.controls(); }
};

}  // namespace

TEST(PrintTypeModel, FirstShowingOfTheSession)
{
    Dialog d;
    d.show();
    // show() appends VISUALIZAR after the system entries and selects it on the first showing.
    EXPECT_EQ(d.c().printers, (QStringList{"Epson on LPT1:", "Laser on laser", "VISUALIZAR"}));
    EXPECT_EQ(d.c().selected, 2);  // VISUALIZAR
    // Lines are shown as three zero-padded digits, and show() already stores the default of 66 in
    // linesPerPage.
    EXPECT_EQ(d.c().lines, QStringLiteral("066"));
    EXPECT_EQ(d.settings.linesPerPage, 66);
    EXPECT_TRUE(d.c().normal);
    EXPECT_FALSE(d.c().compressed);
    EXPECT_FALSE(d.c().text);
    EXPECT_FALSE(d.c().graphic);
    EXPECT_FALSE(d.c().orientationVisible);
    EXPECT_FALSE(d.c().tsLabelVisible);

    d.ok();
    EXPECT_EQ(d.settings.mode, PrintMode::Text);
    // With VISUALIZAR chosen, the target is View and no output name is set; with no mode checked,
    // OK gives Text.
    EXPECT_EQ(d.settings.target, PrintTarget::View);
    EXPECT_EQ(d.settings.printerName, QStringLiteral("VISUALIZAR"));
    EXPECT_EQ(d.settings.outputName, QString());
    EXPECT_EQ(d.settings.orientation, Orientation::Portrait);
    EXPECT_EQ(d.session.printing.pitchCode, normalPitch);
}

TEST(PrintTypeModel, LinesFieldFollowsTheOptions)
{
    struct Case {
        const char* what;
        std::function<void(Dialog&)> steps;
        const char* lines;
        bool readOnly;
    };
    // In graphic mode the lines field is filled from pitch and orientation and made read-only:
    // compressed gives 099 whatever the orientation, otherwise landscape gives 058 and portrait
    // 066. Graphic mode also shows the orientation and disables the printer list. Going back to
    // text or choosing VISUALIZAR restores 066 and an editable field, while compressed in text
    // mode leaves a typed value alone.
    const std::vector<Case> cases = {
        {"graphic, normal", [](Dialog& d) { d.model.chooseGraphic(d.settings); }, "066", true},
        {"graphic, compressed",
         [](Dialog& d) {
             d.model.chooseCompressed();
             d.model.chooseGraphic(d.settings);
         },
         "099", true},
        {"graphic, landscape",
         [](Dialog& d) {
             d.model.chooseGraphic(d.settings);
             d.model.chooseLandscape();
         },
         "058", true},
        {"graphic, landscape, then compressed",
         [](Dialog& d) {
             d.model.chooseGraphic(d.settings);
             d.model.chooseLandscape();
             d.model.chooseCompressed();
         },
         "099", true},
        {"graphic, compressed, then normal",
         [](Dialog& d) {
             d.model.chooseGraphic(d.settings);
             d.model.chooseCompressed();
             d.model.chooseNormal();
         },
         "066", true},
        {"graphic, landscape, then portrait",
         [](Dialog& d) {
             d.model.chooseGraphic(d.settings);
             d.model.chooseLandscape();
             d.model.choosePortrait();
         },
         "066", true},
        {"compressed in text mode keeps the field",
         [](Dialog& d) {
             d.model.setLines(QStringLiteral("072"));
             d.model.chooseCompressed();
         },
         "072", false},
        {"graphic, then text",
         [](Dialog& d) {
             d.model.chooseGraphic(d.settings);
             d.model.chooseLandscape();
             d.model.chooseText();
         },
         "066", false},
        {"VISUALIZAR checks text",
         [](Dialog& d) {
             d.model.chooseGraphic(d.settings);
             d.model.selectPrinter(0);
             d.model.selectPrinter(2);
         },
         "066", false},
    };
    // Each case starts from a fresh first showing, so nothing carries over from the case before.
    for (const Case& c : cases) {
        Dialog d;
        d.show();
        c.steps(d);
        EXPECT_EQ(d.c().lines, QString::fromLatin1(c.lines)) << c.what;
        EXPECT_EQ(d.c().linesReadOnly, c.readOnly) << c.what;
        EXPECT_EQ(d.c().graphic, c.readOnly) << c.what;
        EXPECT_EQ(d.c().orientationVisible, c.readOnly) << c.what;
        EXPECT_EQ(d.c().printerListEnabled, !c.readOnly) << c.what;
    }
}

TEST(PrintTypeModel, TargetOnOk)
{
    struct Case {
        const char* what;
        bool terminalServer;
        std::function<void(Dialog&)> steps;
        PrintMode mode;
        PrintTarget target;
        const char* printerName;
        const char* outputName;
    };
    // On a terminal server, text mode gives the TerminalServer target even with nothing selected,
    // while graphic mode goes to the port and VISUALIZAR goes to View in either mode. Off the
    // terminal server, a printer entry gives Port with its port as outputName.
    const std::vector<Case> cases = {
        {"printer entry", false, [](Dialog& d) { d.model.selectPrinter(0); }, PrintMode::Text, PrintTarget::Port,
         "Epson on LPT1:", "LPT1"},
        {"terminal server, printer in text mode", true, [](Dialog& d) { d.model.selectPrinter(1); }, PrintMode::Text,
         PrintTarget::TerminalServer, "Laser on laser", "laser"},
        {"terminal server, nothing chosen", true, [](Dialog&) {}, PrintMode::Text, PrintTarget::TerminalServer, "", ""},
        {"terminal server, graphic", true,
         [](Dialog& d) {
             d.model.selectPrinter(1);
             d.model.chooseGraphic(d.settings);
         },
         PrintMode::Graphic, PrintTarget::Port, "Laser on laser", "laser"},
        {"terminal server, VISUALIZAR", true, [](Dialog& d) { d.model.selectPrinter(2); }, PrintMode::Text,
         PrintTarget::View, "VISUALIZAR", ""},
        {"VISUALIZAR, then graphic", false,
         [](Dialog& d) {
             d.model.selectPrinter(2);
             d.model.chooseGraphic(d.settings);
         },
         PrintMode::Graphic, PrintTarget::View, "VISUALIZAR", ""},
    };
    for (const Case& c : cases) {
        Dialog d;
        d.session.printing.terminalServer = c.terminalServer;
        d.show();
        c.steps(d);
        d.ok();
        EXPECT_EQ(d.settings.mode, c.mode) << c.what;
        EXPECT_EQ(d.settings.target, c.target) << c.what;
        EXPECT_EQ(d.settings.printerName, QString::fromUtf8(c.printerName)) << c.what;
        EXPECT_EQ(d.settings.outputName, QString::fromUtf8(c.outputName)) << c.what;
    }
}

// OK stores lines, orientation, pitch and the system printer into the settings. The next show()
// selects printer 1 again and rebuilds the graphic, compressed and landscape controls from those
// values.
TEST(PrintTypeModel, ReopensWithThePreviousChoice)
{
    Dialog d;
    d.show();
    d.model.selectPrinter(1);
    d.model.chooseCompressed();
    d.model.chooseGraphic(d.settings);
    d.model.chooseLandscape();
    d.model.setSystemPrinter(QStringLiteral("Laser"), QString());
    d.ok();
    EXPECT_EQ(d.settings.linesPerPage, 58);
    EXPECT_EQ(d.settings.orientation, Orientation::Landscape);
    EXPECT_EQ(d.session.printing.pitchCode, compressedPitch);
    EXPECT_EQ(d.settings.systemPrinterName, QStringLiteral("Laser"));

    d.show();
    EXPECT_EQ(d.c().selected, 1);
    EXPECT_TRUE(d.c().graphic);
    EXPECT_TRUE(d.c().compressed);
    EXPECT_TRUE(d.c().landscape);
    EXPECT_TRUE(d.c().linesReadOnly);
    EXPECT_FALSE(d.c().printerListEnabled);
    // enterPrinterList answers true while the printer list is disabled in graphic mode, and false
    // once text mode enables the list again.
    EXPECT_TRUE(d.model.enterPrinterList());
    EXPECT_EQ(d.c().lines, QStringLiteral("058"));

    // A listing that presets text mode and the normal pitch.
    d.settings.mode = PrintMode::Text;
    d.session.printing.pitchCode = normalPitch;
    d.show();
    EXPECT_TRUE(d.c().text);
    EXPECT_TRUE(d.c().normal);
    EXPECT_FALSE(d.c().orientationVisible);
    EXPECT_TRUE(d.c().printerListEnabled);
    EXPECT_FALSE(d.model.enterPrinterList());
    // The typed lines are read despite the leading space, and with printer 1 still selected, OK
    // targets its port.
    d.model.setLines(QStringLiteral(" 72"));
    d.ok();
    EXPECT_EQ(d.settings.linesPerPage, 72);
    EXPECT_EQ(d.settings.mode, PrintMode::Text);
    EXPECT_EQ(d.settings.target, PrintTarget::Port);
    EXPECT_EQ(d.settings.outputName, QStringLiteral("laser"));
}

// With terminalServer set, show() displays the label and selects no printer. Clicking the label
// turns terminalServer off in the session, so a later OK targets the port and later showings keep
// the label hidden.
TEST(PrintTypeModel, TerminalServerLabel)
{
    Dialog d;
    d.session.printing.terminalServer = true;
    d.show();
    EXPECT_TRUE(d.c().tsLabelVisible);
    EXPECT_EQ(d.c().selected, -1);
    d.model.clickTsLabel(d.settings);
    EXPECT_FALSE(d.c().tsLabelVisible);
    EXPECT_FALSE(d.session.printing.terminalServer);
    d.model.selectPrinter(0);
    d.ok();
    EXPECT_EQ(d.settings.target, PrintTarget::Port);
    d.show();
    EXPECT_FALSE(d.c().tsLabelVisible);
}

TEST(PrinterEntries, PortOfASystemEntry)
{
    // The port is what follows the first " on ", with colons removed and at most 50 characters
    // kept, as the "A on B on C:" and 60-x cases show.
    const std::vector<std::pair<QString, QString>> cases = {
        {"Epson LX-300 on LPT1:", "LPT1"},
        {"HP LaserJet on USB001:", "USB001"},
        {"Laser on office_laser", "office_laser"},
        {"A on B on C:", "B on C"},
        {"\\\\srv\\hp", "rv\\hp"},
        {"P on " + QString(60, QLatin1Char('x')), QString(50, QLatin1Char('x'))},
        {"P on a:b:c", "abc"},
    };
    for (const auto& [entry, port] : cases)
        EXPECT_EQ(portOfSystemEntry(entry), port) << entry.toStdString();
}

TEST(PrinterEntries, PrintersFileOrSystemPrinters)
{
    struct Printers : SystemPrinters {
        QStringList entries() const override { return {QStringLiteral("Laser on laser:")}; }
        bool hasQueue(const QString&) const override { return false; }
    } system;

    // With no Printers.txt in the home folder, the system printers' entries are used and the ports
    // are taken from those entries.
    QTemporaryDir home;
    PrinterLists lists = loadPrinterLists(home.path(), &system);
    EXPECT_EQ(lists.entries, QStringList{"Laser on laser:"});
    EXPECT_EQ(lists.ports, QStringList{"laser"});

    QFile file(home.filePath(QStringLiteral("Printers.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Each line of Printers.txt, blank ones included, becomes both an entry and its own port. CRLF
    // endings are stripped, and no empty entry follows the last line break.
    file.write("/dev/usb/lp0\r\n\r\nMatricial\r\n\xC7"
               "aixa\r\n");  // Windows-1252
    file.close();
    lists = loadPrinterLists(home.path(), &system);
    EXPECT_EQ(lists.entries, (QStringList{"/dev/usb/lp0", "", "Matricial", QStringLiteral("Çaixa")}));
    EXPECT_EQ(lists.ports, lists.entries);

    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // A file that is valid UTF-8 is read as UTF-8.
    file.write("Sala \xC3\x87\n");  // UTF-8
    file.close();
    EXPECT_EQ(loadPrinterLists(home.path(), &system).entries, QStringList{QStringLiteral("Sala Ç")});
}
