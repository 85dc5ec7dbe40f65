#include "chart/windows/business_register_window.h"
#include "session/audit_log.h"
#include "session/program_settings.h"
#include "session/session_context.h"
#include "support/scripted_ui.h"
#include "support/temp_company.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(BusinessRegisterWindow, IncluirTypeAndGravarShowsTheNewBusiness)
{
    testing_support::TempCompany company;
    QTemporaryDir home;
    session::ProgramSettings settings(home.path());
    settings.setValue(session::audit_settings::pauseBeforeKey, 0);
    settings.setValue(session::audit_settings::pauseAfterKey, 0);
    session::SessionContext session;
    session.company = &company.db();
    session.settings = &settings;
    session.branchCode = 1;
    ScriptedUi ui;

    chart::BusinessRegisterWindow window(session, ui);
    ASSERT_TRUE(window.isOpen());
    EXPECT_EQ(window.windowTitle(), "Velkor - Cadastro de Negocios");
    auto* grid = window.findChild<QTableWidget*>("grid");
    auto* gravar = window.findChild<QPushButton*>("gravarButton");
    ASSERT_TRUE(grid && gravar);

    ui.expectInput("Codigo", "12");
    window.findChild<QPushButton*>("incluirButton")->click();
    EXPECT_TRUE(gravar->isEnabled());
    EXPECT_FALSE(window.findChild<QPushButton*>("fecharButton")->isEnabled());
    window.findChild<QLineEdit*>("descriptionEdit")->setText("Serviços");
    gravar->click();

    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->item(0, 0)->text(), "1");
    EXPECT_EQ(grid->item(0, 1)->text(), "12");
    EXPECT_EQ(grid->item(0, 2)->text(), "Serviços");
    EXPECT_FALSE(gravar->isEnabled());

    // "Ajuda?" without a configured help address says so.
    window.findChild<QPushButton*>("ajudaButton")->click();
    EXPECT_TRUE(ui.hasMessageContaining("Ajuda/Endereco"));
}

} // namespace
