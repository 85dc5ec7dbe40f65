/*
 * Drives the year-end closing window through its widgets. A fixture seeds branch 1 with asset,
 * liability, result and revenue accounts plus December 2023 lines. It points the session at
 * settings and an ini folder inside a temporary home. One test checks the default field texts,
 * fills the fields, confirms and reads back the type-9 batch the window wrote. The other checks
 * that Enter moves focus and that a new window on the same session takes the size the previous one
 * was left with.
 */
#include "balances/windows/year_end_closing_window.h"

#include "session/audit_log.h"
#include "session/program_settings.h"
#include "support/company_session.h"
#include "support/query_rows.h"
#include "support/sign_on_fixture.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Assets 10 (1000), liabilities 20 (800) and a revenue account 40 (500)
// on branch 1, closed into 25 against 90.
struct WindowFixture : testing_support::CompanySession {
    WindowFixture()
    {
        // Both audit pause values are zeroed in the temporary settings, which the session is then
        // made to use.
        settings.setValue(session::audit_settings::pauseBeforeKey, 0);
        settings.setValue(session::audit_settings::pauseAfterKey, 0);
        session.settings = &settings;
        session.iniFolder = QDir(home.path()).filePath("ini");
        testing_support::addRow(company.db(), "Filial", {{"Filial", 1}, {"Nome", "MATRIZ"}});
        for (const auto& [code, level] : {std::pair{10, "01"}, {20, "02"}, {25, "02"}, {90, "03"}})
            testing_support::addRow(company.db(), "Contas", {{"Filial", 1}, {"Cod_Reduz", code}, {"Nivel1", level}});
        // Account 40 is the only one with a demonstration classification and SaiDemo "S". That
        // makes it the only account the closing clears, and its classification 03.001.002 is what
        // codeLabel ends on.
        testing_support::addRow(company.db(), "Contas",
                                {{"Filial", 1},
                                 {"Cod_Reduz", 40},
                                 {"Nivel1", "04"},
                                 {"NivDemo1", "03"},
                                 {"NivDemo2", "001"},
                                 {"NivDemo3", "002"},
                                 {"SaiDemo", "S"}});
        for (const auto& [code, side, amount] : {std::tuple{10, 0, 1000.0}, {20, 1, 800.0}, {40, 1, 500.0}})
            testing_support::addRow(company.db(), "Loteictb",
                                    {{"Filial", 1},
                                     {"Num_Lote", 1},
                                     {"Tipo_Lote", 1},
                                     {"Ano_Mes", "202312"},
                                     {"Dt_Movim", QDate(2023, 12, 5)},
                                     {"Cod_Reduz", code},
                                     {"D_C", side},
                                     {"Vlr_Contab", amount}});
    }

    template <typename T>
    static T* child(const QWidget& window, const char* name)
    {
        auto* found = window.findChild<T*>(name);
        // EXPECT is used rather than ASSERT because ASSERT cannot appear in a function that
        // returns a value; a missing child is reported by its object name.
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    QTemporaryDir home;
    session::ProgramSettings settings{home.path()};
};

TEST(YearEndClosingWindow, GerarWritesTheClosingBatchAndCloses)
{
    WindowFixture f;
    balances::YearEndClosingWindow window(f.session, f.ui);
    EXPECT_EQ(window.windowTitle(), "Velkor - Encerramento do Balanço :");
    window.show();
    const auto box = [&](const char* name) { return WindowFixture::child<QLineEdit>(window, name); };
    EXPECT_EQ(box("month")->text(), "00/0000");
    EXPECT_EQ(box("classificationStart")->text(), "00000000");
    EXPECT_EQ(box("classificationEnd")->text(), "99999999");
    EXPECT_EQ(box("resultAccount")->text(), "0");
    EXPECT_EQ(box("liabilityAccount")->text(), "0");
    EXPECT_EQ(WindowFixture::child<QLabel>(window, "stepLabel")->text(), "Zerando saldo");
    EXPECT_EQ(WindowFixture::child<QLabel>(window, "codeLabel")->text(), "");
    EXPECT_NE(WindowFixture::child<QPushButton>(window, "resultSearch"), nullptr);
    EXPECT_NE(WindowFixture::child<QPushButton>(window, "liabilitySearch"), nullptr);
    EXPECT_EQ(WindowFixture::child<QPushButton>(window, "helpButton")->text(), "Ajuda?");

    box("month")->setText("122023");
    box("closingDate")->setText("31122023");
    box("resultAccount")->setText("90");
    box("liabilityAccount")->setText("25");
    f.ui.expectConfirm("Confirma encerramento", true);
    WindowFixture::child<QPushButton>(window, "actionButton")->click();

    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(WindowFixture::child<QLabel>(window, "stepLabel")->text(), "Encerrando balanco");
    EXPECT_EQ(WindowFixture::child<QLabel>(window, "codeLabel")->text(), "03.001.002");
    // The profit is 1000 - 800 = 200, booked as a credit to 25 against a debit to 90. Revenue 40's
    // 500 credit is then cleared by a 500 debit against a 500 credit to 90. The batch number
    // 20231231 follows the closing date.
    const QStringList items = testing_support::queryRows(
        f.company.db(), "Select Num_Lote, Cod_Reduz, D_C, Vlr_Contab from Loteictb where Tipo_Lote = 9 "
                        "order by Autoincremento");
    EXPECT_EQ(items, (QStringList{"20231231|25|1|200", "20231231|90|0|200", "20231231|40|0|500", "20231231|90|1|500"}));
}

TEST(YearEndClosingWindow, EnterMovesOnAndThePlacementIsKept)
{
    WindowFixture f;
    {
        balances::YearEndClosingWindow window(f.session, f.ui);
        window.show();
        // The window is made active so that QApplication::focusWidget reports the focus inside it.
        QApplication::setActiveWindow(&window);
        auto* month = WindowFixture::child<QLineEdit>(window, "month");
        month->setFocus();
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(month, &enter);
        EXPECT_EQ(QApplication::focusWidget(), WindowFixture::child<QLineEdit>(window, "closingDate"));
        window.setGeometry(40, 50, 430, 330);
        window.close();
    }
    balances::YearEndClosingWindow again(f.session, f.ui);
    EXPECT_EQ(again.size(), QSize(430, 330));
}

}  // namespace
