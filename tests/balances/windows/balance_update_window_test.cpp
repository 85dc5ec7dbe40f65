/*
 * Checks the balance update window from typing a month range through to the Slcon rows it leaves.
 * A single March 2025 debit of 10.129 on account 10 is seeded and the range 03/2025 to 04/2025 is
 * confirmed. The window must then hide itself and report the last month it reached.
 */
#include "balances/windows/balance_update_window.h"

#include "database/query.h"
#include "support/company_session.h"
#include "support/sign_on_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

TEST(BalanceUpdateWindow, OkRebuildsTheMonthsAndCloses)
{
    testing_support::CompanySession f;
    testing_support::addRow(f.company.db(), "Filial", {{"Filial", 1}, {"Nome", "MATRIZ"}});
    testing_support::addRow(f.company.db(), "Contas", {{"Filial", 1}, {"Cod_Reduz", 10}});
    testing_support::addRow(f.company.db(), "Loteictb",
                            {{"Filial", 1},
                             {"Num_Lote", 1},
                             {"Tipo_Lote", 1},
                             {"Ano_Mes", "202503"},
                             {"Dt_Movim", QDate(2025, 3, 5)},
                             {"Cod_Reduz", 10},
                             {"CodNegocio", 0},
                             {"D_C", 0},
                             {"Vlr_Contab", 10.129}});

    balances::BalanceUpdateWindow window(f.session, f.ui);
    EXPECT_EQ(window.windowTitle(), "Atualização de Saldos");
    window.show();
    window.findChild<QLineEdit*>("firstMonth")->setText("03/2025");
    window.findChild<QLineEdit*>("lastMonth")->setText("04/2025");
    // The answer is queued before the click that raises the question; answering true lets the
    // rebuild run.
    f.ui.expectConfirm("Confirma atualização dos saldos ?", true);
    window.findChild<QPushButton*>("actionButton")->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.findChild<QLabel*>("progressLabel")->text(), "Período : 04/2025");
    db::Query q(f.company.db(), "Select Ano_Mes, Sld_DebVlr from Slcon order by Ano_Mes");
    q.open();
    QStringList rows;
    for (; !q.eof(); q.next())
        rows << q.asString("Ano_Mes") + "=" + q.asString("Sld_DebVlr");
    // March holds 10.12 from the 10.129 line, so the third decimal is dropped rather than rounded.
    // April has no lines and repeats March's debit balance.
    EXPECT_EQ(rows, (QStringList{"202503=10.12", "202504=10.12"}));
}

}  // namespace
