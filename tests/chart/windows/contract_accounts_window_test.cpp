#include "chart/windows/contract_accounts_window.h"
#include "database/table.h"
#include "session/session_context.h"
#include "support/scripted_ui.h"
#include "support/temp_company.h"

#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

TEST(ContractAccountsWindow, OkCreatesTheAccountsWithTheTypedClassifications)
{
    testing_support::TempCompany company;
    session::SessionContext session;
    session.company = &company.db();
    session.branchCode = 1;
    ScriptedUi ui;
    {
        db::Table t(company.db(), "Clifor");
        t.open();
        t.insert();
        t.setValue("Filial", 1);
        t.setValue("Cod_Clifor", 900005);
        t.setValue("Nome", "DELTA");
        t.post();
    }

    chart::ContractAccountsWindow window(session, ui);
    EXPECT_EQ(window.windowTitle(), "Gera Contas Pelos Contratos");
    auto* first = window.findChild<QLineEdit*>("classification0");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->text(), "010010010010001");
    first->setText("020030040050006");
    window.show();
    window.findChild<QPushButton*>("okButton")->click();

    EXPECT_FALSE(window.isVisible());
    auto* bar = window.findChild<QProgressBar*>("progressBar");
    EXPECT_EQ(bar->maximum(), 1);
    EXPECT_EQ(bar->value(), 1);
    db::Table t(company.db(), "Contas");
    t.open();
    ASSERT_TRUE(t.findKey({1, 900005}));
    EXPECT_EQ(t.asString("Nivel2"), "003");
    EXPECT_EQ(t.asString("Nivel5"), "0006");
    EXPECT_EQ(t.recordCount(), 6);
}

} // namespace
