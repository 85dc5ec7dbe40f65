/*
 * Checks the history register window. The account field is read-only, and the edit panel holding
 * the account search button stays disabled until Incluir. The scripted code 15 and the typed text
 * are saved as the grid's first row, and a confirmed Excluir removes it.
 */
#include "chart/windows/history_register_window.h"
#include "support/company_session.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

TEST(HistoryRegisterWindow, IncluirTypeAndGravarShowsTheNewHistory)
{
    testing_support::CompanySession f;

    chart::HistoryRegisterWindow window(f.session, f.ui, nullptr);
    ASSERT_TRUE(window.isOpen());
    EXPECT_EQ(window.windowTitle(), "Cadastro de Historicos");
    auto* grid = window.findChild<QTableWidget*>("grid");
    auto* account = window.findChild<QLineEdit*>("accountEdit");
    ASSERT_TRUE(grid && account);
    EXPECT_TRUE(account->isReadOnly());
    // The edit panel, with the account's search button, is enabled only while editing.
    auto* panel = window.findChild<QToolButton*>("accountSearchButton")->parentWidget();
    EXPECT_FALSE(panel->isEnabled());

    // Incluir asks for the code, and the script answers 15.
    f.ui.expectInput("Codigo", "15");
    window.findChild<QPushButton*>("incluirButton")->click();
    EXPECT_TRUE(panel->isEnabled());
    window.findChild<QLineEdit*>("textEdit")->setText("Pagamento de fornecedor");
    window.findChild<QPushButton*>("gravarButton")->click();

    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->item(0, 0)->text(), "15");
    EXPECT_EQ(grid->item(0, 1)->text(), "Pagamento de fornecedor");

    // A scripted yes to the removal prompt empties the grid.
    f.ui.expectConfirm("Confirma eliminação desta historico ?", true);
    window.findChild<QPushButton*>("excluirButton")->click();
    EXPECT_EQ(grid->rowCount(), 0);
}

}  // namespace
