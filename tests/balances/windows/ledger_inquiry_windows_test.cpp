/*
 * Tests the two ledger inquiry windows and the ledger row model. A shared fixture seeds three
 * accounts, a February balance and four March lines of account 200. Each window test types an
 * account and a date range through fill, clicks the action button and compares the built rows with
 * expected text. It also checks that a refused account or date leaves the previous result in
 * place. The model test feeds 450 listed rows and checks that they arrive in blocks as fetchMore
 * is called.
 */
#include "balances/windows/ledger_inquiry_window.h"
#include "balances/windows/ledger_month_inquiry_window.h"
#include "balances/windows/ledger_rows_model.h"

#include "support/company_session.h"
#include "support/scripted_ui.h"
#include "support/sign_on_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using balances::LedgerRequest;

// Two accounts of branch 1 and one of branch 2; lines of account 200 in
// March 2024, a February balance.
struct LedgerWindowFixture : testing_support::CompanySession {
    LedgerWindowFixture()
    {
        session.iniFolder = ini.path();
        // Account 300 sits on branch 2, so the windows, which work on branch 1, can be shown
        // refusing it.
        const std::pair<int, qint64> accounts[] = {{1, 200}, {1, 100}, {2, 300}};
        for (const auto& [branch, code] : accounts)
            testing_support::addRow(
                company.db(), "Contas",
                {{"Filial", branch}, {"Cod_Reduz", code}, {"Nome", code == 200 ? "BANCO" : "CAIXA"}});
        testing_support::addRow(company.db(), "Slcon",
                                {{"Filial", 1},
                                 {"Ano_Mes", "202402"},
                                 {"Cod_Reduz", 200},
                                 {"CodNegocio", 0},
                                 {"Sld_DebVlr", 500.0},
                                 {"Sld_CreVlr", 0.0}});
        // Each tuple is day, side and amount, with side 0 a debit and 1 a credit, as the month
        // view's columns confirm: the day-15 credit of 20.5 takes 500 to 479.50.
        const std::tuple<int, int, double> lines[] = {{5, 0, 10}, {15, 1, 20.5}, {15, 0, 3}, {16, 1, 1}};
        for (const auto& [dayOfMonth, side, amount] : lines)
            testing_support::addRow(company.db(), "Loteictb",
                                    {{"Filial", 1},
                                     {"Num_Lote", 7},
                                     {"Tipo_Lote", 1},
                                     {"Historico", QString("DIA %1").arg(dayOfMonth)},
                                     {"Ano_Mes", "202403"},
                                     {"Dt_Movim", QDate(2024, 3, dayOfMonth)},
                                     {"Cod_Reduz", 200},
                                     {"CodNegocio", 0},
                                     {"D_C", side},
                                     {"Vlr_Contab", amount}});
    }

    template <typename Window>
    void fill(Window& window, const QString& account, const QString& from, const QString& to)
    {
        // findChild is called through the dependent type Window, so the template keyword is
        // required for it to parse.
        auto* box = window.template findChild<QLineEdit*>("accountEdit");
        box->setText(account);
        // setText does not emit textEdited, so the signal is raised by hand to make the window
        // react as if the code had been typed, which moves the account list to the matching name.
        emit box->textEdited(account);
        window.template findChild<QLineEdit*>("fromDate")->setText(from);
        window.template findChild<QLineEdit*>("toDate")->setText(to);
    }

    QTemporaryDir ini;
};

TEST(LedgerInquiryWindows, OkBuildsTheStatementOfTheChosenAccount)
{
    LedgerWindowFixture f;
    balances::LedgerInquiryWindow window(f.session, f.ui);
    ASSERT_TRUE(window.open());
    EXPECT_EQ(window.windowTitle(), "Consulta Razao");
    window.show();
    // The first account in code order is current; the list shows it by name.
    auto* list = window.findChild<QComboBox*>("accountList");
    EXPECT_EQ(window.findChild<QLineEdit*>("accountEdit")->text(), "100");
    EXPECT_EQ(list->currentText(), "CAIXA");

    // The range starts on 10 March, so the day-5 debit of 10 is folded into the brought-forward
    // figure: 500 + 10 = 510. The day-15 credit of 20.50 then leaves 489.50, as the second row
    // shows.
    f.fill(window, "200", "10/03/2024", "31/03/2024");
    EXPECT_EQ(list->currentText(), "BANCO");
    window.findChild<QCheckBox*>("dailyCheck")->setChecked(true);
    window.findChild<QPushButton*>("actionButton")->click();
    EXPECT_TRUE(f.ui.messages().empty()) << f.ui.messageTexts().join('\n').toStdString();
    const auto statement = window.rows();
    EXPECT_EQ(statement,
              balances::ledgerRows(f.company.db(), {1, 200, QDate(2024, 3, 10), QDate(2024, 3, 31), 0, false, true}));
    ASSERT_EQ(statement.size(), 7);  // brought forward, 3 lines, 2 day totals, the month total
    EXPECT_EQ(statement[1].mid(0, 6), (QStringList{"15/03", "000007-1", "DIA 15", "", "     20,50", "       489,50"}));
    EXPECT_EQ(window.findChild<QTableView*>("ledgerGrid")->model()->rowCount(), 7);

    // An account of another branch: told, the account before stays current
    // and nothing is built.
    f.fill(window, "300", "10/03/2024", "31/03/2024");
    window.findChild<QPushButton*>("actionButton")->click();
    EXPECT_TRUE(f.ui.hasMessage("Codigo Da Conta Nao Cadastrada"));
    EXPECT_EQ(window.findChild<QLineEdit*>("accountEdit")->text(), "200");
    EXPECT_EQ(window.rows(), statement);

    // Choosing in the list puts the code in the box.
    emit list->activated(list->findText("CAIXA"));
    EXPECT_EQ(window.findChild<QLineEdit*>("accountEdit")->text(), "100");
}

TEST(LedgerInquiryWindows, OkBuildsTheMonthViewFromTheStartDate)
{
    LedgerWindowFixture f;
    balances::LedgerMonthInquiryWindow window(f.session, f.ui);
    ASSERT_TRUE(window.open());
    EXPECT_EQ(window.windowTitle(), "Consulta razão");
    window.show();
    // Here the brought-forward figure is February's 500 alone: the day-5 line before the start
    // date is left out rather than added. The day-16 line falls after the end, so only the two
    // day-15 lines remain: 500 - 20.50 + 3 = 482.50.
    f.fill(window, "200", "15/03/2024", "15/03/2024");
    window.findChild<QPushButton*>("actionButton")->click();
    EXPECT_TRUE(f.ui.messages().empty()) << f.ui.messageTexts().join('\n').toStdString();
    const QString before = QString(30, ' ');
    EXPECT_EQ(window.rows(), (QList<QStringList>{{"", "", before + "SALDO ANTERIOR:", "500,00", "", "500,00", "D"},
                                                 {"15/03", "7-1", "DIA 15", "", "20,50", "479,50", "D"},
                                                 {"15/03", "7-1", "DIA 15", "3,00", "", "482,50", "D"},
                                                 {"", "", before + "SALDO ATUAL:", "482,50", "", "482,50", "D"}}));
    const auto* model = window.findChild<QTableView*>("ledgerGrid")->model();
    QStringList headings;
    for (int column = 0; column < model->columnCount(); ++column)
        headings << model->headerData(column, Qt::Horizontal).toString();
    EXPECT_EQ(headings, (QStringList{"Data", "Lote", "Histórico", "Debito", "Credito", "Saldo", "D/C"}));

    // A date that cannot be converted is told and nothing is built again.
    window.findChild<QLineEdit*>("fromDate")->setText("31/02/2024");
    window.findChild<QPushButton*>("actionButton")->click();
    EXPECT_EQ(f.ui.messages().size(), 1u);
    EXPECT_EQ(window.rows().size(), 4);
}

}  // namespace

namespace {

TEST(LedgerRowsModel, ReadsFurtherRowsAsTheGridAsksForThem)
{
    QList<balances::LedgerRow> rows;
    for (int i = 0; i < 450; ++i)
        rows.append({QString::number(i)});
    ScriptedUi ui;
    balances::LedgerRowsModel model({QStringLiteral("N")}, {}, ui);
    model.setSource(std::make_unique<balances::ListedLedgerRows>(rows));
    // The model starts with the first 200 rows, and each fetchMore adds up to 200 more until
    // canFetchMore turns false, so the counts run 200, 400, 450.
    QList<int> seen{model.rowCount()};
    while (model.canFetchMore({})) {
        model.fetchMore({});
        seen << model.rowCount();
    }
    EXPECT_EQ(seen, (QList<int>{200, 400, 450}));
    // After the last fetch the model holds all 450 rows in their original order.
    EXPECT_EQ(model.rows(), rows);
}

}  // namespace
