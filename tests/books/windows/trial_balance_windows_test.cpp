/*
 * Exercises the four trial balance windows (standard, model 2, model 3 and twelve-month) through
 * their child widgets, found by object name. It checks default field values, how the order radio
 * buttons enable the range fields and the refusal of an empty title. It also checks the text the
 * fixture's printer receives after OK. Each printing test fills a period and title, calls the
 * fixture's emission expectation, clicks OK and expects the window to close.
 */
#include "books/windows/trial_balance_12_window.h"
#include "books/windows/trial_balance_2_window.h"
#include "books/windows/trial_balance_3_window.h"
#include "books/windows/trial_balance_window.h"

#include "../trial_balance_fixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

// Returns the fixture's printer whatever session and Ui the window passes. The fixture is captured
// by reference, so it must outlive the window.
chart::ReportPrinterSource printerOf(ListingFixture& f)
{
    return [&f](session::SessionContext&, Ui&) -> reporting::ReportPrinter& { return *f.printer; };
}

template <typename T>
T* child(QWidget& window, const char* name)
{
    // A missing widget fails the test with its name, but EXPECT_TRUE does not stop it, so null is
    // still returned.
    T* found = window.findChild<T*>(QLatin1String(name));
    EXPECT_TRUE(found) << name;
    return found;
}

// Fills January to February 2025 as the period. It fills the title only where a title box exists,
// so it can serve windows without one.
void typePeriodAndTitle(QWidget& window)
{
    child<QLineEdit>(window, "firstMonth")->setText("01/2025");
    child<QLineEdit>(window, "lastMonth")->setText("02/2025");
    // Plain findChild is used for the title so that its absence does not fail the test the way
    // child would.
    if (auto* title = window.findChild<QLineEdit*>("title"))
        title->setText("BALANCETE");
}

TEST(TrialBalanceWindow, OrdersEnableTheirRangesAndOkPrintsAndCloses)
{
    TrialBalanceFixture f;
    f.addStandardFigures();
    books::TrialBalanceWindow window(f.session, f.ui, printerOf(f));
    window.show();
    EXPECT_EQ(window.windowTitle(), "Emissao do Balancete");
    EXPECT_TRUE(child<QRadioButton>(window, "orderClassificacao")->isChecked());
    EXPECT_EQ(child<QLineEdit>(window, "firstPage")->text(), "00001");
    EXPECT_EQ(child<QLineEdit>(window, "classificationTo5")->text(), "9999");
    EXPECT_EQ(child<QLineEdit>(window, "reportDate")->text(), QDate::currentDate().toString("dd/MM/yyyy"));
    auto* codeFrom = child<QLineEdit>(window, "codeFrom");
    auto* nameFrom = child<QLineEdit>(window, "nameFrom");
    auto* level1From = child<QLineEdit>(window, "classificationFrom1");
    // Reads the enabled state of the code, name and first classification level boxes as one tuple,
    // compared after each order change.
    const auto enabled = [&] {
        return std::tuple(codeFrom->isEnabled(), nameFrom->isEnabled(), level1From->isEnabled());
    };
    // Classification order is checked by default and enables only the classification range.
    EXPECT_EQ(enabled(), std::tuple(false, false, true));
    child<QRadioButton>(window, "orderNome")->click();
    // Name order also turns on the name range.
    EXPECT_EQ(enabled(), std::tuple(false, true, true));
    child<QRadioButton>(window, "orderCodigo")->click();
    // Code order enables only the code range.
    EXPECT_EQ(enabled(), std::tuple(true, false, false));
    child<QRadioButton>(window, "orderClassificacaoNome")->click();
    // Classification-plus-name order enables the same boxes as name order.
    EXPECT_EQ(enabled(), std::tuple(false, true, true));

    // Without a title nothing is asked nor printed, and the window stays.
    child<QLineEdit>(window, "firstMonth")->setText("01/2025");
    child<QPushButton>(window, "okButton")->click();
    // The refusal leaves its message in the Ui and the window stays visible.
    EXPECT_EQ(f.ui.lastMessage().text, "Titulo do Relatorio tem que ser valido");
    EXPECT_TRUE(window.isVisible());

    typePeriodAndTitle(window);
    child<QCheckBox>(window, "previousBalance")->setChecked(true);
    f.expectEmission();
    child<QPushButton>(window, "okButton")->click();
    EXPECT_FALSE(window.isVisible());
    // The header joins the two months typed by typePeriodAndTitle.
    EXPECT_TRUE(f.printed().contains("BALANCETE DE: 01/2025 A 02/2025"));
    EXPECT_TRUE(f.printed().contains("TOTAL GERAL"));
}

TEST(TrialBalance2Window, CopiesTheFirstMonthIntoAnEmptyLastAndPrints)
{
    TrialBalanceFixture f;
    f.addStandardFigures();
    books::TrialBalance2Window window(f.session, f.ui, printerOf(f));
    window.show();
    EXPECT_TRUE(child<QCheckBox>(window, "newPagePerLevel1")->isChecked());
    auto* first = child<QLineEdit>(window, "firstMonth");
    first->setText("02/2025");
    // setText does not emit editingFinished, so the signal is emitted by hand. The window then
    // copies the first month into the still-empty last month.
    emit first->editingFinished();
    EXPECT_EQ(child<QLineEdit>(window, "lastMonth")->text(), "02/2025");
    child<QLineEdit>(window, "title")->setText("MODELO 2");
    // With summaryOnly checked, the result line must be printed and the account line CAIXA GERAL
    // must not.
    child<QCheckBox>(window, "summaryOnly")->setChecked(true);
    f.expectEmission();
    child<QPushButton>(window, "okButton")->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(f.printed().contains("RESULTADO DO EXERCICIO"));
    EXPECT_FALSE(f.printed().contains("CAIXA GERAL"));
}

TEST(TrialBalance3Window, PrintsWithAThreeDigitFirstPage)
{
    TrialBalanceFixture f;
    f.addStandardFigures();
    books::TrialBalance3Window window(f.session, f.ui, printerOf(f));
    window.show();
    // This window's first page box holds three digits, against five on the standard window.
    EXPECT_EQ(child<QLineEdit>(window, "firstPage")->text(), "001");
    typePeriodAndTitle(window);
    child<QLineEdit>(window, "firstPage")->setText("004");
    f.expectEmission();
    child<QPushButton>(window, "okButton")->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(f.printed().contains("SDO.DEPRECIAR"));
    // The typed 004 appears as FOLHA:4 in the print.
    EXPECT_TRUE(f.printed().contains("FOLHA:4"));
}

TEST(TwelveMonthWindow, ReadsTheMaskedClassificationsAndPrints)
{
    TrialBalanceFixture f;
    f.addStandardFigures();
    books::TwelveMonthWindow window(f.session, f.ui, printerOf(f));
    window.show();
    // Both boxes hold masked text with dots between the levels. The upper bound defaults to nines
    // across all nine levels.
    EXPECT_EQ(child<QLineEdit>(window, "revenueClassification")->text(), "01.001.001.001");
    EXPECT_EQ(child<QLineEdit>(window, "classificationTo")->text(), "99.999.999.999.9999.999999.999999.999999.999999");
    typePeriodAndTitle(window);
    // Only the PASSIVO group.
    child<QLineEdit>(window, "classificationFrom")->setText("02.000.000.000.0000.000000.000000.000000.000000");
    // Nines after 02 keep the range inside first level 02.
    child<QLineEdit>(window, "classificationTo")->setText("02.999.999.999.9999.999999.999999.999999.999999");
    f.expectEmission();
    child<QPushButton>(window, "okButton")->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(f.printed().contains("FORNECEDORES NACIONAIS"));
    // CAIXA GERAL lies outside the 02 range and must not be printed.
    EXPECT_FALSE(f.printed().contains("CAIXA GERAL"));
}

}  // namespace
