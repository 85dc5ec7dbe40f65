/*
 * Drives the balance sheet, income statement and D.R.E classification windows through their child
 * widgets, found by object name, the way a user would. Each test checks what the fixture's printer
 * receives or what reaches the company database. Each test builds a fixture with figures and opens
 * the window on the fixture's session and Ui. It then fills fields, clicks OK and expects the
 * window to hide.
 */
#include "books/windows/balance_sheet_observation_page.h"
#include "books/windows/balance_sheet_window.h"
#include "books/windows/income_statement_window.h"
#include "books/windows/statement_classification_window.h"

#include "../income_statement_fixture.h"
#include "support/query_rows.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Gives each window a printer source that ignores the session and Ui it receives and returns the
// fixture's printer, so the printed text can be read back from the fixture. The fixture is
// captured by reference, so it must outlive the window.
chart::ReportPrinterSource printerOf(ListingFixture& f)
{
    return [&f](session::SessionContext&, Ui&) -> reporting::ReportPrinter& { return *f.printer; };
}

template <typename T>
T* child(QWidget& window, const char* name)
{
    // Looks the child up by object name and type. EXPECT_TRUE does not stop the test, so a missing
    // widget fails with its name and a null pointer is still returned.
    T* found = window.findChild<T*>(QLatin1String(name));
    EXPECT_TRUE(found) << name;
    return found;
}

TEST(BalanceSheetWindow, PrintsTheSheetWithTheObservationsLoadedFromAFile)
{
    TrialBalanceFixture f;
    f.addStandardFigures();
    books::BalanceSheetWindow window(f.session, f.ui, printerOf(f));
    window.show();
    EXPECT_EQ(window.windowTitle(), "Emissão do Balanço");
    EXPECT_EQ(child<QLineEdit>(window, "firstPage")->text(), "001");
    EXPECT_EQ(child<QLineEdit>(window, "classificationTo6")->text(), "999999");

    auto* page = child<books::ObservationPage>(window, "observationPage");
    const QString file = f.home.filePath("obs.txt");
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("NOTA DO CONTADOR\n");
    out.close();
    page->loadFrom(file);
    // The second load names a file that does not exist. It must only report the failure, because
    // the later check still expects the first file's text in the box.
    page->loadFrom(f.home.filePath("missing.txt"));
    EXPECT_TRUE(f.ui.lastMessage().text.startsWith("Não foi possível ler o arquivo de observação"));
    EXPECT_EQ(child<QPlainTextEdit>(window, "observations")->toPlainText(), "NOTA DO CONTADOR");

    child<QLineEdit>(window, "month")->setText("02/2025");
    child<QLineEdit>(window, "title")->setText("BALANCO");
    child<QCheckBox>(window, "listAccounts")->setChecked(true);
    // Called before OK is clicked, so that the emission OK triggers is the one the fixture checks.
    f.expectEmission();
    child<QPushButton>(window, "okButton")->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(f.printed().contains("CAIXA GERAL"));
    EXPECT_TRUE(f.printed().contains("NOTA DO CONTADOR"));
    // The default first page 001 shows up in the printed header as 1.
    EXPECT_TRUE(f.printed().contains("FOLHA: 1"));
}

TEST(IncomeStatementWindow, PrintsTheStatementFromTheFolhaInicialTwo)
{
    IncomeStatementFixture f;
    f.addStatementFigures();
    books::IncomeStatementWindow window(f.session, f.ui, printerOf(f));
    window.show();
    // The upper classification bound defaults to eight nines here, not the six-digit last level of
    // the balance sheet.
    EXPECT_EQ(child<QLineEdit>(window, "classificationTo")->text(), "99999999");
    child<QLineEdit>(window, "month")->setText("03/2025");
    child<QLineEdit>(window, "title")->setText("DRE");
    child<QCheckBox>(window, "monthMovement")->setChecked(true);
    f.expectEmission();
    child<QPushButton>(window, "okButton")->click();
    EXPECT_FALSE(window.isVisible());
    // No first page is typed in this test, yet the print is expected to show FOLHA:2.
    EXPECT_TRUE(f.printed().contains("FOLHA:2"));
    EXPECT_TRUE(f.printed().contains("Lucros e Perdas"));
    EXPECT_FALSE(f.printed().contains("VENDAS A VISTA"));
}

TEST(StatementClassificationWindow, CopiesTheClassificationAndCloses)
{
    IncomeStatementFixture f;
    // Account 20 of branch 2 has first level 03 in its classification.
    f.addAccount(20, "VENDAS A VISTA", TrialBalanceFixture::levels("03.001.001.001.0000"), "S", {}, 2);
    books::StatementClassificationWindow window(f.session, f.ui);
    window.show();
    EXPECT_EQ(window.windowTitle(), "Gera Classificação D.R.E");
    child<QLineEdit>(window, "originEdit")->setText("001");
    child<QLineEdit>(window, "destinationEdit")->setText("002");
    child<QPushButton>(window, "okButton")->click();
    EXPECT_FALSE(window.isVisible());
    // With origin 001 and destination 002, the account's three demo levels are expected to read
    // 03, 800 and 800 after OK.
    EXPECT_EQ(testing_support::queryRows(f.company.db(), "Select NivDemo1, NivDemo2, NivDemo3 from Contas "
                                                         "where Filial = 2 and Cod_Reduz = 20"),
              QStringList{"03|800|800"});
}

}  // namespace
