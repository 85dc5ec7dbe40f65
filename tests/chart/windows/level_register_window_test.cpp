/*
 * Drives the level register window as a user would, clicking its buttons while the company session
 * fixture's scripted UI answers the Codigo prompt. It checks which controls are enabled in each
 * state and what the grid shows after Gravar and after Cancelar. A second test checks that
 * registration puts a window for every level from 1 to 8 into the menu's function window registry,
 * and that one of them opens with its level in the title.
 */
#include "chart/windows/level_register_window.h"

#include "find_child.h"
#include "session/accounting_menu.h"
#include "session/windows/function_window_registry.h"
#include "support/company_session.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

using WindowFixture = testing_support::CompanySession;

TEST(LevelRegisterWindow, IncluirTypeAndGravarShowsTheNewCodeInTheGrid)
{
    WindowFixture f;
    // The window is built for level 1 with no parent, and isOpen must hold before any button is
    // used; before Incluir, neither Gravar nor the clone action is enabled.
    chart::LevelRegisterWindow window(chart::levelDefinition(1), f.session, f.ui, nullptr);
    ASSERT_TRUE(window.isOpen());
    EXPECT_EQ(window.windowTitle(), "Cadastro de Nivel 1");
    auto* grid = child<QTableWidget>(window, "grid");
    auto* gravar = child<QPushButton>(window, "gravarButton");
    auto* fechar = child<QPushButton>(window, "fecharButton");
    EXPECT_FALSE(gravar->isEnabled());
    EXPECT_FALSE(child<QAction>(window, "cloneAction")->isEnabled());

    // The scripted answer has to be queued before Incluir is clicked, because the click asks for
    // the code. While the new row is pending, Fechar and the grid are disabled until it is saved
    // or cancelled.
    f.ui.expectInput("Codigo", "7");
    child<QPushButton>(window, "incluirButton")->click();
    EXPECT_TRUE(gravar->isEnabled());
    EXPECT_FALSE(fechar->isEnabled());
    EXPECT_FALSE(grid->isEnabled());
    child<QLineEdit>(window, "descriptionEdit")->setText("Ativo");
    child<QLineEdit>(window, "auxiliaryEdit")->setText("1");
    gravar->click();

    ASSERT_EQ(grid->rowCount(), 1);
    // The code typed as 7 is shown in the first column with two digits, as 07.
    EXPECT_EQ(grid->item(0, 0)->text(), "07");
    EXPECT_EQ(grid->item(0, 1)->text(), "Ativo");
    EXPECT_EQ(grid->item(0, 2)->text(), "1");
    EXPECT_TRUE(fechar->isEnabled());
    EXPECT_TRUE(grid->isEnabled());

    // Incluir then Cancelar leaves the grid as it was.
    f.ui.expectInput("Codigo", "8");
    child<QPushButton>(window, "incluirButton")->click();
    // Incluir puts the pending row into the grid at once, so the count is 2 before Cancelar takes
    // it out again.
    EXPECT_EQ(grid->rowCount(), 2);
    child<QPushButton>(window, "cancelarButton")->click();
    EXPECT_EQ(grid->rowCount(), 1);
}

TEST(LevelRegisterWindow, TheEightLevelsAreRegisteredForTheMenu)
{
    WindowFixture f;
    session::FunctionWindowRegistry registry;
    chart::registerLevelRegisterWindows(registry, nullptr);
    for (int level = 1; level <= 8; ++level)
        EXPECT_TRUE(registry.hasWindow(session::window_keys::nivel(level)));
    // showSingle returns the widget it opened for the key, and closeAll closes it before the
    // registry and the fixture are destroyed.
    QWidget* window = registry.showSingle(session::window_keys::nivel(5), f.session, f.ui);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "Cadastro de Nivel 5");
    registry.closeAll();
}

}  // namespace
