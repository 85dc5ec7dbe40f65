/*
 * Drives the general ledger, journal book and cash book windows through their named child widgets
 * and checks their defaults, messages, visibility and printed pages. Every window prints on the
 * fixture's printer, so f.printed() and f.pages() show what OK emits. Each click that should print
 * is preceded by f.expectEmission. The object names given to findChild and box must match the
 * names of the windows' widgets.
 */
#include "books/windows/cash_book_window.h"
#include "books/windows/general_ledger_window.h"
#include "books/windows/journal_book_window.h"

#include "../general_ledger_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

chart::ReportPrinterSource printerOf(BooksFixture& f)
{
    // Captures the fixture by reference, so the fixture must outlive the window; the session and
    // ui passed in are ignored.
    return [&f](session::SessionContext&, Ui&) -> reporting::ReportPrinter& { return *f.printer; };
}

template <typename Window>
QLineEdit* box(Window& window, const char* name)
{
    // The template keyword is needed because Window is a dependent type; a missing box records a
    // failure with its name.
    auto* edit = window.template findChild<QLineEdit*>(QString::fromLatin1(name));
    EXPECT_NE(edit, nullptr) << name;
    return edit;
}

TEST(GeneralLedgerWindow, OrdersEnableTheirBoxesAndOkPrintsTheTitledPeriod)
{
    BooksFixture f;
    f.addBookEntries();
    books::GeneralLedgerWindow window(f.session, f.ui, printerOf(f));
    window.show();
    EXPECT_EQ(window.windowTitle(), "Emissao do Razao");
    // The default classification order keeps the code and name ranges disabled; the code order
    // enables the code boxes and disables the classification ones.
    EXPECT_TRUE(window.findChild<QRadioButton*>("orderClassificacao")->isChecked());
    EXPECT_FALSE(box(window, "codeFrom")->isEnabled());
    EXPECT_FALSE(box(window, "nameTo")->isEnabled());
    window.findChild<QRadioButton*>("orderCodigo")->click();
    EXPECT_TRUE(box(window, "codeFrom")->isEnabled());
    EXPECT_FALSE(box(window, "classificationTo1")->isEnabled());
    EXPECT_EQ(box(window, "title")->text(), "RAZAO");
    EXPECT_EQ(box(window, "batchTo")->text(), "99999999");

    // A month that is no date: nothing is asked nor printed.
    window.findChild<QPushButton*>("okButton")->click();
    // The month boxes are still empty, so only the separator reaches the date conversion and the
    // report stops before asking or printing.
    EXPECT_EQ(f.ui.lastMessage().text, "'/' is not a valid date");
    EXPECT_EQ(f.printed(), "<missing>");

    box(window, "fromMonth")->setText("01/2025");
    box(window, "toMonth")->setText("01/2025");
    box(window, "codeTo")->setText("2");
    window.findChild<QCheckBox*>("dailyTotals")->setChecked(true);
    f.expectEmission(true);
    window.findChild<QPushButton*>("okButton")->click();
    EXPECT_FALSE(window.isVisible()) << f.ui.messageTexts().join("|").toStdString();
    EXPECT_EQ(window.windowTitle(), "Emissao do Razao");
    // After printing, the title box holds the title with the month name and the year added.
    EXPECT_EQ(box(window, "title")->text(), "RAZAO JANEIRO  /2025");
    const QList<QByteArray> page = f.pages().value(0);
    ASSERT_FALSE(page.isEmpty());
    EXPECT_TRUE(page[2].startsWith("RAZAO JANEIRO  /2025"));
    EXPECT_TRUE(page[8].startsWith("01.001.001.001.0001   000001 CAIXA GERAL"));
    EXPECT_TRUE(page[11].contains("SALDO DIARIO "));
}

TEST(JournalBookWindow, RefusesAnEmptyTitleThenPrintsThePeriod)
{
    BooksFixture f;
    f.addBookEntries();
    f.session.branchVariant = 78;
    books::JournalBookWindow window(f.session, f.ui, printerOf(f));
    window.show();
    EXPECT_EQ(window.windowTitle(), "Emissao Diario");
    // The order combo starts at index 2 and the report date starts at today.
    EXPECT_EQ(window.findChild<QComboBox*>("order")->currentIndex(), 2);
    EXPECT_EQ(box(window, "reportDate")->text(), QDate::currentDate().toString("dd/MM/yyyy"));

    window.findChild<QPushButton*>("okButton")->click();
    EXPECT_EQ(f.ui.lastMessage().text, books::emptyJournalTitleText);
    // With an empty title the message is shown and the window stays open for correction.
    EXPECT_TRUE(window.isVisible());

    box(window, "fromDate")->setText("01/01/2025");
    box(window, "toDate")->setText("31/01/2025");
    box(window, "title")->setText("DIARIO");
    box(window, "reportDate")->setText("31/01/2025");
    window.findChild<QCheckBox*>("summary")->setChecked(true);
    f.expectEmission(true);
    window.findChild<QPushButton*>("okButton")->click();
    EXPECT_FALSE(window.isVisible()) << f.ui.messageTexts().join("|").toStdString();
    const QList<QByteArray> page = f.pages().value(0);
    ASSERT_GT(page.size(), 11);
    EXPECT_TRUE(page[0].endsWith("DATA.:31/01/2025  "));
    EXPECT_TRUE(page[6].startsWith("TOTAL LOTE TIPO 1"));
    // With the summary box checked, the page holds batch type totals and a grand total for the
    // period marked FECHADO.
    EXPECT_TRUE(page[12].startsWith("TOTAL GERAL DE 01/01/2025 A 31/01/2025"));
    EXPECT_TRUE(page[12].contains("FECHADO"));
}

TEST(CashBookWindow, NoKeepsTheInputsAndOkPrintsTheAccount)
{
    BooksFixture f;
    f.addBookEntries();
    books::CashBookWindow window(f.session, f.ui, printerOf(f));
    window.show();
    EXPECT_EQ(window.windowTitle(), "Livro Caixa");
    // The window opens with Edit1 at "0" and the first page at "001".
    EXPECT_EQ(box(window, "Edit1")->text(), "0");
    EXPECT_EQ(box(window, "mePag_Ini")->text(), "001");
    box(window, "MaskEdit1")->setText("01/01/2025");
    box(window, "MaskEdit2")->setText("28/02/2025");
    box(window, "Edit1")->setText("1");
    box(window, "DBEdit1")->setText("500,00");

    f.expectEmission(false);
    // With expectEmission(false) the click leaves the window open and keeps the typed inputs, as
    // the next two checks show.
    window.findChild<QPushButton*>("Button2")->click();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(box(window, "DBEdit1")->text(), "500,00");

    f.expectEmission(true);
    window.findChild<QPushButton*>("Button2")->click();
    EXPECT_FALSE(window.isVisible()) << f.ui.messageTexts().join("|").toStdString();
    const QList<QByteArray> page = f.pages().value(0);
    ASSERT_GT(page.size(), 12);
    EXPECT_TRUE(page[6].startsWith("01/01/25  SALDO ANTERIOR"));
    // 500,00 + 1.000,00 - 300,00 + 200,00 + 40,00.
    EXPECT_EQ(page[12].mid(10, 6), "TOTAL:");
    // From index 110 the total line holds the amount and its D mark.
    EXPECT_EQ(page[12].mid(110), "         1.440,00 D ");
}

}  // namespace
