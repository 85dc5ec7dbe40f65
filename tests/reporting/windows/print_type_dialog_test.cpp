/*
 * Tests PrintTypeDialog, the modal chooser for print mode, output target, lines per page, pitch
 * and orientation, which fills the session's PrintSettings when OK is clicked. DialogFixture
 * prepares a home folder holding a Printers.txt file and runs choose with test steps queued into
 * its modal loop. The tests cover a session's first report, the graphic path through a replaceable
 * system print dialog, the terminal-server label, and the ReportPrinter route through
 * DesktopPrinting.
 */
#include "reporting/windows/print_type_dialog.h"

#include "reporting/report_printer.h"
#include "reporting/windows/desktop_printing.h"
#include "session/session_context.h"
#include "support/scripted_ui.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using namespace reporting;

namespace {

// Returns the first child of type T whose text equals the given text, or records a failure and
// returns null.
template <typename T>
T* child(QWidget& parent, const QString& text)
{
    for (T* widget : parent.findChildren<T*>()) {
        if constexpr (std::is_same_v<T, QLabel>) {
            if (widget->text() == text)
                return widget;
        } else if (widget->text() == text) {
            return widget;
        }
    }
    ADD_FAILURE() << "no control " << text.toStdString();
    return nullptr;
}

struct DialogFixture {
    QTemporaryDir home;
    session::SessionContext session;
    // This reference to session.printing is valid because session is declared, and so constructed,
    // before it.
    PrintSettings& settings = session.printing;
    // The dialog is built with no parent widget.
    PrintTypeDialog dialog{nullptr};

    DialogFixture()
    {
        session.homeFolder = home.path();
        session.printing.pitchCode = normalPitch;
        // The QFile closes when the constructor ends, so its contents are flushed before any
        // dialog reads them.
        QFile printers(home.filePath(QStringLiteral("Printers.txt")));
        printers.open(QIODevice::WriteOnly);
        // Two CRLF-separated lines; after choosing combo index 1 the tests expect the output name
        // "Matricial".
        printers.write("/dev/usb/lp0\r\nMatricial\r\n");
    }

    // choose(), with `steps` run inside the modal loop before "OK".
    void choose(const std::function<void()>& steps)
    {
        // With the dialog as the timer's context, the lambda runs inside the modal loop that
        // choose starts and is dropped if the dialog is destroyed first. Clicking OK ends that
        // loop.
        QTimer::singleShot(0, &dialog, [this, steps] {
            steps();
            child<QPushButton>(dialog, QStringLiteral("OK"))->click();
        });
        dialog.choose(settings, session);
    }
};

}  // namespace

TEST(PrintTypeDialog, FirstReportOfTheSession)
{
    DialogFixture f;
    bool checked = false;
    f.choose([&] {
        EXPECT_EQ(f.dialog.windowTitle(), QStringLiteral("Tipo de Impressão"));
        EXPECT_TRUE(f.dialog.isVisible());
        EXPECT_FALSE(f.dialog.windowFlags() & Qt::WindowCloseButtonHint);
        auto* printers = f.dialog.findChild<QComboBox*>(QStringLiteral("impressora"));
        ASSERT_NE(printers, nullptr);
        // The two-line printer file yields three entries, and the first report of a session starts
        // on VISUALIZAR.
        EXPECT_EQ(printers->count(), 3);
        EXPECT_EQ(printers->currentText(), QStringLiteral("VISUALIZAR"));
        // Lines per page are shown zero-padded to three digits, 66 as "066".
        EXPECT_EQ(f.dialog.findChild<QLineEdit*>(QStringLiteral("linhas"))->text(), QStringLiteral("066"));
        EXPECT_TRUE(child<QRadioButton>(f.dialog, QStringLiteral("Normal"))->isChecked());
        EXPECT_FALSE(child<QRadioButton>(f.dialog, QStringLiteral("Texto"))->isChecked());
        EXPECT_FALSE(child<QRadioButton>(f.dialog, QStringLiteral("Grafico"))->isChecked());
        EXPECT_FALSE(child<QLabel>(f.dialog, QStringLiteral("Impressão via TS Habilitada"))->isVisible());
        // reject is called directly, as Escape would, yet the dialog remains visible; only OK
        // closes it.
        f.dialog.reject();  // Escape: stays open
        EXPECT_TRUE(f.dialog.isVisible());
        checked = true;
    });
    EXPECT_TRUE(checked);
    EXPECT_FALSE(f.dialog.isVisible());
    // OK stores the defaults: text mode, view target, 66 lines.
    EXPECT_EQ(f.settings.mode, PrintMode::Text);
    EXPECT_EQ(f.settings.target, PrintTarget::View);
    EXPECT_EQ(f.settings.linesPerPage, 66);
}

TEST(PrintTypeDialog, GraphicChoiceOpensTheSystemPrintDialog)
{
    DialogFixture f;
    int printDialogs = 0;
    const QString pdf = f.home.filePath(QStringLiteral("out.pdf"));
    // Stands in for the system print dialog: it counts its calls, sends output to a PDF file in
    // the home folder and reports acceptance.
    f.dialog.systemPrintDialog = [&](QPrinter& printer) {
        ++printDialogs;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    };
    f.choose([&] {
        child<QRadioButton>(f.dialog, QStringLiteral("Grafico"))->click();
        // Choosing Grafico opens the print dialog exactly once, locks the line count and the
        // printer list, and shows the orientation group starting on Retrato.
        EXPECT_EQ(printDialogs, 1);
        auto* lines = f.dialog.findChild<QLineEdit*>(QStringLiteral("linhas"));
        EXPECT_TRUE(lines->isReadOnly());
        EXPECT_EQ(lines->text(), QStringLiteral("066"));
        EXPECT_FALSE(f.dialog.findChild<QComboBox*>(QStringLiteral("impressora"))->isEnabled());
        EXPECT_TRUE(f.dialog.findChild<QGroupBox*>()->isVisible());
        EXPECT_TRUE(child<QRadioButton>(f.dialog, QStringLiteral("Retrato"))->isChecked());
        child<QRadioButton>(f.dialog, QStringLiteral("Paisagem"))->click();
        // The line count follows the layout: 66 for portrait normal, 58 for landscape, 99 for
        // landscape compressed.
        EXPECT_EQ(lines->text(), QStringLiteral("058"));
        child<QRadioButton>(f.dialog, QStringLiteral("Compactada"))->click();
        EXPECT_EQ(lines->text(), QStringLiteral("099"));
    });
    EXPECT_EQ(f.settings.mode, PrintMode::Graphic);
    EXPECT_EQ(f.settings.orientation, Orientation::Landscape);
    EXPECT_EQ(f.settings.linesPerPage, 99);
    EXPECT_EQ(f.settings.pdfFileName, pdf);
    // Picking Compactada also sets the session's pitch code to compressedPitch.
    EXPECT_EQ(f.session.printing.pitchCode, compressedPitch);

    // Reopened with the previous choice; back to text on a port.
    f.choose([&] {
        EXPECT_TRUE(child<QRadioButton>(f.dialog, QStringLiteral("Grafico"))->isChecked());
        EXPECT_TRUE(child<QRadioButton>(f.dialog, QStringLiteral("Paisagem"))->isChecked());
        child<QRadioButton>(f.dialog, QStringLiteral("Texto"))->click();
        auto* printers = f.dialog.findChild<QComboBox*>(QStringLiteral("impressora"));
        EXPECT_TRUE(printers->isEnabled());
        printers->setCurrentIndex(1);
        auto* lines = f.dialog.findChild<QLineEdit*>(QStringLiteral("linhas"));
        // clear then insert replaces the text, so the stored count becomes 72.
        lines->clear();
        lines->insert(QStringLiteral("72"));
    });
    EXPECT_EQ(f.settings.mode, PrintMode::Text);
    EXPECT_EQ(f.settings.target, PrintTarget::Port);
    EXPECT_EQ(f.settings.outputName, QStringLiteral("Matricial"));
    EXPECT_EQ(f.settings.linesPerPage, 72);
}

TEST(PrintTypeDialog, TerminalServerLabelSwitchesItOff)
{
    DialogFixture f;
    // With terminal-server printing on, the label shows and no printer is selected.
    f.session.printing.terminalServer = true;
    f.choose([&] {
        QLabel* label = child<QLabel>(f.dialog, QStringLiteral("Impressão via TS Habilitada"));
        EXPECT_TRUE(label->isVisible());
        EXPECT_EQ(f.dialog.findChild<QComboBox*>(QStringLiteral("impressora"))->currentIndex(), -1);
        // A mouse release on the label turns terminal-server printing off and hides the label,
        // after which OK stores the Port target.
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), label->mapToGlobal(QPointF(2, 2)),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(label, &release);
        EXPECT_FALSE(label->isVisible());
    });
    EXPECT_FALSE(f.session.printing.terminalServer);
    EXPECT_EQ(f.settings.target, PrintTarget::Port);
}

TEST(PrintTypeDialog, ChoosePrintTypeOfTheReportPrinterShowsIt)
{
    QTemporaryDir home;
    session::SessionContext session;
    session.homeFolder = home.path();
    session.printing.pitchCode = normalPitch;
    DesktopPrinting printing;
    // DesktopPrinting supplies the graphic, desktop and systemPrinters services the ReportPrinter
    // uses.
    const PrinterServices services = printing.services();
    EXPECT_NE(services.graphic, nullptr);
    EXPECT_NE(services.desktop, nullptr);
    EXPECT_NE(services.systemPrinters, nullptr);

    ScriptedUi ui;
    // The emission confirmation is answered no, so choosePrintTypeAndConfirm returns false, yet
    // the settings chosen in the dialog are kept.
    ui.expectConfirm(QStringLiteral("Confirma Emissao"), false);
    ReportPrinter printer(session, ui, services);
    // The timer's context is the DesktopPrinting dialog, which choosePrintTypeAndConfirm shows
    // modally.
    QTimer::singleShot(0, &printing.dialog(), [&] {
        EXPECT_TRUE(printing.dialog().isVisible());
        child<QPushButton>(printing.dialog(), QStringLiteral("OK"))->click();
    });
    EXPECT_FALSE(printer.choosePrintTypeAndConfirm());
    EXPECT_EQ(printer.settings().target, PrintTarget::View);
    EXPECT_EQ(printer.settings().linesPerPage, 66);
}
