/*
 * Checks that the contract accounts window creates a Contas row for the Clifor row on branch 1.
 * The new row carries the client's code, and its levels are cut from the typed classification.
 */
#include "chart/windows/contract_accounts_window.h"
#include "database/table.h"
#include "support/company_session.h"
#include "support/sign_on_fixture.h"

#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

TEST(ContractAccountsWindow, OkCreatesTheAccountsWithTheTypedClassifications)
{
    testing_support::CompanySession f;
    testing_support::addRow(f.company.db(), "Clifor", {{"Filial", 1}, {"Cod_Clifor", 900005}, {"Nome", "DELTA"}});

    chart::ContractAccountsWindow window(f.session, f.ui);
    EXPECT_EQ(window.windowTitle(), "Gera Contas Pelos Contratos");
    auto* first = window.findChild<QLineEdit*>("classification0");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->text(), "010010010010001");
    // The 15 digits split into levels of 2, 3, 3, 3 and 4: 02, 003, 004, 005, 0006. Hence Nivel2
    // is 003 and Nivel5 is 0006.
    first->setText("020030040050006");
    window.show();
    window.findChild<QPushButton*>("okButton")->click();

    EXPECT_FALSE(window.isVisible());
    auto* bar = window.findChild<QProgressBar*>("progressBar");
    // The single Clifor row gives a bar maximum of 1, which is full when the run ends.
    EXPECT_EQ(bar->maximum(), 1);
    EXPECT_EQ(bar->value(), 1);
    db::Table t(f.company.db(), "Contas");
    t.open();
    ASSERT_TRUE(t.findKey({1, 900005}));
    EXPECT_EQ(t.asString("Nivel2"), "003");
    EXPECT_EQ(t.asString("Nivel5"), "0006");
    EXPECT_EQ(t.recordCount(), 6);
}

}  // namespace
