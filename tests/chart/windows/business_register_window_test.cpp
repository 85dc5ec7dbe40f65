/*
 * Checks that Incluir in the business register window asks for the code, enables Gravar and
 * disables Fechar while editing. After saving, the new row appears in the grid and Gravar is
 * disabled again. The help button is also checked with no help address configured.
 */
#include "chart/windows/business_register_window.h"

#include "../register_fixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

TEST(BusinessRegisterWindow, IncluirTypeAndGravarShowsTheNewBusiness)
{
    AuditedRegisterFixture f;

    chart::BusinessRegisterWindow window(f.session, f.ui);
    ASSERT_TRUE(window.isOpen());
    EXPECT_EQ(window.windowTitle(), "Velkor - Cadastro de Negocios");
    auto* grid = window.findChild<QTableWidget*>("grid");
    auto* gravar = window.findChild<QPushButton*>("gravarButton");
    ASSERT_TRUE(grid && gravar);

    // Scripts the answer 12 for the Codigo prompt that Incluir raises.
    f.ui.expectInput("Codigo", "12");
    window.findChild<QPushButton*>("incluirButton")->click();
    EXPECT_TRUE(gravar->isEnabled());
    EXPECT_FALSE(window.findChild<QPushButton*>("fecharButton")->isEnabled());
    window.findChild<QLineEdit*>("descriptionEdit")->setText("Serviços");
    gravar->click();

    ASSERT_EQ(grid->rowCount(), 1);
    // Column 0 reads 1, and the typed code 12 lands in column 1.
    EXPECT_EQ(grid->item(0, 0)->text(), "1");
    EXPECT_EQ(grid->item(0, 1)->text(), "12");
    EXPECT_EQ(grid->item(0, 2)->text(), "Serviços");
    EXPECT_FALSE(gravar->isEnabled());

    // "Ajuda?" without a configured help address says so.
    window.findChild<QPushButton*>("ajudaButton")->click();
    EXPECT_TRUE(f.ui.hasMessageContaining("Ajuda/Endereco"));
}

}  // namespace
