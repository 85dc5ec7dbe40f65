/*
 * Checks the chart transfer window. Ok with no destination branch does nothing. With destination 9
 * it copies branch 1's account 100 to key (9, 100) with its name, shows that account in the
 * progress label and hides itself.
 */
#include "chart/windows/chart_transfer_window.h"
#include "database/table.h"
#include "support/company_session.h"
#include "support/sign_on_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

TEST(ChartTransferWindow, OkCopiesTheChartToTheTypedBranchAndCloses)
{
    testing_support::CompanySession f;
    testing_support::addRow(f.company.db(), "Contas", {{"Filial", 1}, {"Cod_Reduz", 100}, {"Nome", "Caixa"}});

    chart::ChartTransferWindow window(f.session, f.ui);
    EXPECT_EQ(window.windowTitle(), "Transfere Contas");
    window.show();
    auto* ok = window.findChild<QPushButton*>("okButton");
    ok->click();  // no destination: nothing happens
    EXPECT_TRUE(window.isVisible());

    window.findChild<QLineEdit*>("destinationEdit")->setText("9");
    ok->click();
    EXPECT_FALSE(window.isVisible());
    // The label keeps the text of the last account copied.
    EXPECT_EQ(window.findChild<QLabel*>("progressLabel")->text(), "Transferindo contas 100");
    db::Table t(f.company.db(), "Contas");
    t.open();
    ASSERT_TRUE(t.findKey({9, 100}));
    EXPECT_EQ(t.asString("Nome"), "Caixa");
}

}  // namespace
