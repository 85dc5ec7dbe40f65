/*
 * Drives the cost centre and location register windows through their buttons on a company session.
 * Both windows include, save and delete rows; cost centres are also searched by description and
 * offer a print when Fechar is pressed. Edit fields are enabled only while a row is being
 * included, and the grid and Fechar are disabled meanwhile.
 */
#include "chart/windows/cost_centre_register_window.h"
#include "chart/windows/location_register_window.h"

#include "../chart_listing_fixture.h"
#include "support/company_session.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

TEST(CostCentreRegisterWindow, IncluirGravarSearchAndFecharWithTheListing)
{
    ListingFixture f(66);
    // A location row lets the combo offer Galpao for the new cost centre.
    testing_support::addRow(f.company.db(), "LocalCC", {{"Codigo", 4}, {"Descricao", "Galpao"}});
    f.addCostCentre(1, "20", "VENDAS");
    chart::CostCentreRegisterWindow window(
        f.session, f.ui, [&f](session::SessionContext&, Ui&) -> reporting::ReportPrinter& { return *f.printer; });
    ASSERT_TRUE(window.isOpen());
    window.show();
    EXPECT_EQ(window.windowTitle(), "Cadastro de Centros de Custo");
    auto* grid = window.findChild<QTableWidget*>("grid");
    auto* name = window.findChild<QLineEdit*>("nameEdit");
    auto* location = window.findChild<QComboBox*>("locationList");
    ASSERT_TRUE(grid && name && location);
    EXPECT_FALSE(name->isEnabled());
    EXPECT_FALSE(window.findChild<QPushButton*>("gravarButton")->isEnabled());

    // The code is scripted as the text 010; it keeps its leading zero and, compared as text, sorts
    // before 20.
    f.ui.expectInput("Codigo", "010");
    window.findChild<QPushButton*>("incluirButton")->click();
    EXPECT_TRUE(name->isEnabled());
    EXPECT_FALSE(grid->isEnabled());
    EXPECT_FALSE(window.findChild<QPushButton*>("fecharButton")->isEnabled());
    name->setText("ADMINISTRACAO");
    location->setCurrentIndex(location->findText("Galpao"));
    // setCurrentIndex does not emit activated, so the user's choice is signalled by hand for the
    // window to take it up.
    emit location->activated(location->currentIndex());
    window.findChild<QPushButton*>("gravarButton")->click();
    // The grid holds the saved 010 row and the 20 row seeded earlier.
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->item(0, 0)->text(), "010");
    EXPECT_EQ(grid->item(0, 1)->text(), "ADMINISTRACAO");

    // "Pesquisar Em" Descrição orders the grid by description.
    window.findChild<QComboBox*>("searchField")->setCurrentIndex(1);
    // With search field 1, Descricao, typing V moves to the row whose description starts with V,
    // VENDAS at row 1, and the edit fields follow the current row.
    window.findChild<QLineEdit*>("searchEdit")->setText("V");
    EXPECT_EQ(grid->currentRow(), 1);
    EXPECT_EQ(name->text(), "VENDAS");

    // Fechar asks whether to print; yes, plus the emission confirmation, gives one printed page
    // before the window hides.
    f.ui.expectConfirm("Imprimir relatório dos centros de custo ?", true);
    f.expectEmission(true);
    window.findChild<QPushButton*>("fecharButton")->click();
    EXPECT_FALSE(window.isVisible());
    const QList<QByteArray> page = f.pages().value(0);
    ASSERT_EQ(page.size(), 66);
    EXPECT_TRUE(page[6].startsWith("010         ADMINISTRACAO"));
    EXPECT_TRUE(page[7].startsWith("20          VENDAS"));
}

TEST(LocationRegisterWindow, IncluirShowsCadastroAndGravarReturnsToTheList)
{
    testing_support::CompanySession f;

    chart::LocationRegisterWindow window(f.session, f.ui);
    ASSERT_TRUE(window.isOpen());
    window.show();
    EXPECT_EQ(window.windowTitle(), "Cadastro de Locais");
    auto* pages = window.findChild<QStackedWidget*>("pages");
    auto* grid = window.findChild<QTableWidget*>("grid");
    ASSERT_TRUE(pages && grid);
    EXPECT_EQ(pages->currentWidget()->objectName(), "Lista");

    window.findChild<QPushButton*>("incluirButton")->click();
    EXPECT_EQ(pages->currentWidget()->objectName(), "Cadastro");
    // Incluir proposes the next code, 1 in an empty table, and locks it against editing.
    EXPECT_EQ(window.findChild<QLineEdit*>("codeEdit")->text(), "1");
    EXPECT_TRUE(window.findChild<QLineEdit*>("codeEdit")->isReadOnly());
    window.findChild<QLineEdit*>("descriptionEdit")->setText("Galpao Norte");
    window.findChild<QPushButton*>("gravarButton")->click();
    EXPECT_EQ(pages->currentWidget()->objectName(), "Lista");
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->item(0, 1)->text(), "Galpao Norte");

    // Excluir asks for confirmation, and the scripted yes removes the only row.
    f.ui.expectConfirm("Confirma exclusão do registro?", true);
    window.findChild<QPushButton*>("excluirButton")->click();
    EXPECT_EQ(grid->rowCount(), 0);
}

}  // namespace
