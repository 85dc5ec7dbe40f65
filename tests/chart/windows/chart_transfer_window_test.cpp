#include "chart/windows/chart_transfer_window.h"
#include "database/table.h"
#include "session/session_context.h"
#include "support/scripted_ui.h"
#include "support/temp_company.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

TEST(ChartTransferWindow, OkCopiesTheChartToTheTypedBranchAndCloses)
{
    testing_support::TempCompany company;
    session::SessionContext session;
    session.company = &company.db();
    session.branchCode = 1;
    ScriptedUi ui;
    {
        db::Table t(company.db(), "Contas");
        t.open();
        t.insert();
        t.setValue("Filial", 1);
        t.setValue("Cod_Reduz", 100);
        t.setValue("Nome", "Caixa");
        t.post();
    }

    chart::ChartTransferWindow window(session, ui);
    EXPECT_EQ(window.windowTitle(), "Transfere Contas");
    window.show();
    auto* ok = window.findChild<QPushButton*>("okButton");
    ok->click();   // no destination: nothing happens
    EXPECT_TRUE(window.isVisible());

    window.findChild<QLineEdit*>("destinationEdit")->setText("9");
    ok->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.findChild<QLabel*>("progressLabel")->text(), "Transferindo contas 100");
    db::Table t(company.db(), "Contas");
    t.open();
    ASSERT_TRUE(t.findKey({9, 100}));
    EXPECT_EQ(t.asString("Nome"), "Caixa");
}

} // namespace
