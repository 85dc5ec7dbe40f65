/*
 * Exercises the chart and history listing windows with a fixture that captures printed pages. The
 * order radios switch which range boxes are enabled. Ok checks the first page number, asks
 * Confirma Emissao, then prints and closes. The last test registers the listing and register
 * windows, and checks that each key opens a window that a second showSingle returns again.
 */
#include "chart/windows/chart_listing_window.h"
#include "chart/windows/cost_centre_register_window.h"
#include "chart/windows/history_listing_window.h"
#include "chart/windows/location_register_window.h"
#include "session/accounting_menu.h"
#include "session/windows/function_window_registry.h"

#include "../chart_listing_fixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

// The lambda holds the fixture by reference, so the fixture must outlive every window given this
// source.
chart::ReportPrinterSource printerOf(ListingFixture& f)
{
    return [&f](session::SessionContext&, Ui&) -> reporting::ReportPrinter& { return *f.printer; };
}

TEST(ChartListingWindow, OrdersEnableTheirBoxesAndOkPrintsAndCloses)
{
    // 66 is the page length; each captured page is asserted to hold that many lines.
    ListingFixture f(66);
    f.addLevel(1, "01", "ATIVO");
    f.addAccount(1, "CAIXA GERAL", "01.001.001.001.0001.000001.000001.000001", "S", "1.1.1");
    f.addAccount(2, "CONTA INATIVA", "01.001.001.001.0001.000001.000001.000001", "N");
    chart::ChartListingWindow window(f.session, f.ui, printerOf(f));
    window.show();
    EXPECT_EQ(window.windowTitle(), "Emissao do Plano de Contas");
    // Classificacao is the default order, so only the classification range is enabled; the upper
    // bounds default to all nines and a run of z so every row falls inside.
    EXPECT_TRUE(window.findChild<QRadioButton*>("orderClassificacao")->isChecked());
    auto* codeFrom = window.findChild<QLineEdit*>("codeFrom");
    auto* nameTo = window.findChild<QLineEdit*>("nameTo");
    auto* level9To = window.findChild<QLineEdit*>("classificationTo9");
    ASSERT_TRUE(codeFrom && nameTo && level9To);
    EXPECT_FALSE(codeFrom->isEnabled());
    EXPECT_FALSE(nameTo->isEnabled());
    EXPECT_TRUE(level9To->isEnabled());
    EXPECT_EQ(level9To->text(), "999999");
    EXPECT_EQ(nameTo->text(), "zzzzzzzzzzzzzzzzzzzzzzzzzzz");
    EXPECT_EQ(window.findChild<QLineEdit*>("firstPage")->text(), "00001");

    window.findChild<QRadioButton*>("orderNome")->click();
    EXPECT_FALSE(codeFrom->isEnabled());
    EXPECT_TRUE(nameTo->isEnabled());
    EXPECT_FALSE(level9To->isEnabled());
    window.findChild<QRadioButton*>("orderCodigo")->click();
    EXPECT_TRUE(codeFrom->isEnabled());
    EXPECT_FALSE(nameTo->isEnabled());

    // A box that is no number: nothing is asked nor printed.
    window.findChild<QLineEdit*>("firstPage")->setText("");
    window.findChild<QPushButton*>("okButton")->click();
    // An empty first page fails integer conversion, so the message is shown and printed() still
    // reports <missing>, since nothing was written.
    EXPECT_EQ(f.ui.lastMessage().text, "'' is not a valid integer value");
    EXPECT_EQ(f.printed(), "<missing>");

    // No to "Confirma Emissao" leaves the window open.
    window.findChild<QLineEdit*>("firstPage")->setText("00003");
    // Answering no to the emission question keeps the window open and prints nothing.
    f.expectEmission(false);
    window.findChild<QPushButton*>("okButton")->click();
    EXPECT_TRUE(window.isVisible());

    window.findChild<QCheckBox*>("auxiliaryClassification")->setChecked(true);
    window.findChild<QCheckBox*>("balanceteN")->setChecked(true);
    f.expectEmission(true);
    window.findChild<QPushButton*>("okButton")->click();
    EXPECT_FALSE(window.isVisible());
    const QList<QByteArray> page = f.pages().value(0);
    ASSERT_EQ(page.size(), 66);
    // First page 3 puts FOLHA:3 at column 89 of the header line.
    EXPECT_EQ(page[2].mid(89, 7), "FOLHA:3");
    EXPECT_TRUE(page[4].startsWith("CLAS.AUXILIAR"));
    // The auxiliary classification box adds the CLAS.AUXILIAR heading and prints account 1's
    // auxiliary code before its reduced code.
    EXPECT_TRUE(page[7].startsWith("1.1.1         000001 CAIXA GERAL"));
    // Account 2, flagged N, is still listed, with its code at column 14.
    EXPECT_EQ(page[8].mid(14, 6), "000002");
}

TEST(HistoryListingWindow, OkPrintsTheHistoriesInTheOrderChosen)
{
    ListingFixture f(66);
    f.addHistory(2, "BETA");
    f.addHistory(1, "GAMA");
    chart::HistoryListingWindow window(f.session, f.ui, printerOf(f));
    window.show();
    EXPECT_EQ(window.windowTitle(), "Relatorio do Cadastro de Historicos");
    EXPECT_TRUE(window.findChild<QRadioButton*>("orderNome")->isChecked());
    EXPECT_EQ(window.findChild<QLineEdit*>("firstPage")->text(), "001");

    // Ordering by code lists GAMA (code 1) before BETA (code 2), although BETA was added first.
    window.findChild<QRadioButton*>("orderCodigo")->click();
    window.findChild<QLineEdit*>("firstPage")->setText("7");
    f.expectEmission(true);
    window.findChild<QPushButton*>("okButton")->click();
    EXPECT_FALSE(window.isVisible());
    const QList<QByteArray> page = f.pages().value(0);
    ASSERT_EQ(page.size(), 66);
    // The typed 7 is printed as the page number without the zero padding of the default 001.
    EXPECT_EQ(page[2].mid(64, 7), "PAG..:7");
    // reportLine builds an 80 column line with each text placed at its given column.
    EXPECT_EQ(page[7], reportLine(80, {{11, "000001"}, {18, "GAMA"}}));
    EXPECT_EQ(page[8], reportLine(80, {{11, "000002"}, {18, "BETA"}}));
}

TEST(ListingWindows, AreRegisteredUnderTheirMenuWindowKeys)
{
    ListingFixture f;
    session::FunctionWindowRegistry registry;
    chart::registerCostCentreRegisterWindow(registry, printerOf(f));
    chart::registerLocationRegisterWindow(registry);
    chart::registerChartListingWindow(registry, printerOf(f));
    chart::registerHistoryListingWindow(registry, printerOf(f));
    const std::pair<QString, QString> windows[] = {
        {session::window_keys::centrosCusto, "Cadastro de Centros de Custo"},
        {session::window_keys::locais, "Cadastro de Locais"},
        {session::window_keys::planoContas, "Emissao do Plano de Contas"},
        {session::window_keys::relCadHistoricos, "Relatorio do Cadastro de Historicos"},
    };
    // Opening the same key twice must give back the same window.
    for (const auto& [key, title] : windows) {
        QWidget* window = registry.showSingle(key, f.session, f.ui);
        ASSERT_NE(window, nullptr) << key.toStdString();
        EXPECT_EQ(window->windowTitle(), title);
        EXPECT_EQ(registry.showSingle(key, f.session, f.ui), window);
    }
    // Closes every window the registry opened before the fixture goes away.
    registry.closeAll();
}

}  // namespace
