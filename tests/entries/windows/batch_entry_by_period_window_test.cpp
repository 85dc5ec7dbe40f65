/*
 * Checks BatchEntryByPeriodWindow. Its grid lists lines with Conf, account name, history, amount,
 * date and side columns. It offers amount search, marking, account and date filters, and a
 * maintenance page for new lines. The fixture's addLine is replaced here with one that writes a
 * batch 500 type 1 line on a March day and ensures the batch's header. The last test checks that
 * the window opened with the path /srv/KM/contabil leaves out business 88 lines, and that the menu
 * registry shows only one instance.
 */
#include "entries/batch_writer.h"
#include "entries/windows/batch_entry_by_period_window.h"
#include "session/accounting_menu.h"
#include "session/windows/function_window_registry.h"

#include "../../chart/windows/find_child.h"
#include "../entries_fixture.h"

#include <QBrush>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>

#include <gtest/gtest.h>

using entries::BatchEntryByPeriodWindow;

namespace {

struct ByPeriodWindowTest : ::testing::Test, EntriesFixture {
    // Amounts are whole units, so 5 shows as 5,00, and each history reads DIA with its day.
    qint64 addLine(int day, qint64 account, int amount, qint64 business = 1)
    {
        entries::BatchWriter writer(company.db(), today);
        entries::EntryLine line;
        line.batch = {1, 500, 1};
        line.account = account;
        line.amount = Money::fromWhole(amount);
        line.date = QDate(2025, 3, day);
        line.business = business;
        line.history = QStringLiteral("DIA %1").arg(day);
        const qint64 id = writer.appendLine(line);
        writer.ensureHeader(line.batch, line.date, QStringLiteral("R"));
        return id;
    }

    static QString cell(QTableView* grid, int row, int column, int role = Qt::DisplayRole)
    {
        const QVariant value = grid->model()->index(row, column).data(role);
        // The foreground brush is turned into a #rrggbb name so colours can be compared as text;
        // other roles are read as strings.
        return role == Qt::ForegroundRole ? value.value<QBrush>().color().name() : value.toString();
    }
};

TEST_F(ByPeriodWindowTest, ListsTheLinesFiltersFindsAndMarksThem)
{
    addLine(1, 10, 5);
    addLine(2, 20, 7);
    addLine(3, 10, 5);
    BatchEntryByPeriodWindow window(session, ui, QStringLiteral("/opt/contabil/bin/contabil"));
    ASSERT_TRUE(window.open());
    EXPECT_EQ(window.windowTitle(), "Movimento da Contabilidade 2");
    auto* grid = child<QTableView>(window, "linesGrid");
    QStringList captions;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        captions << grid->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(captions, (QStringList{"Conf", "Conta", "Histórico", "Valor", "Data", "D_C"}));
    ASSERT_EQ(grid->model()->rowCount(), 3);
    // An unmarked line reads Não in red; marking turns it to Sim in blue.
    EXPECT_EQ(cell(grid, 0, 0), "Não");
    EXPECT_EQ(cell(grid, 0, 0, Qt::ForegroundRole), "#ff0000");
    EXPECT_EQ(cell(grid, 0, 1), "CAIXA");
    EXPECT_EQ(cell(grid, 0, 3), "5,00");
    // Dates show as dd/MM/yy.
    EXPECT_EQ(cell(grid, 0, 4), "01/03/25");

    // Localizar from the first line goes past it to the next line of 5,00.
    child<QLineEdit>(window, "amountSearchEdit")->setText("5");
    child<QPushButton>(window, "localizarButton")->click();
    // Row 1 holds 7,00, so the search lands on row 2, the day 3 line.
    EXPECT_EQ(grid->currentIndex().row(), 2);

    // Marking acts on the current row, which the search left at row 2.
    child<QPushButton>(window, "marcarButton")->click();
    EXPECT_EQ(cell(grid, 2, 0), "Sim");
    EXPECT_EQ(cell(grid, 2, 0, Qt::ForegroundRole), "#0000ff");

    auto* accounts = child<QComboBox>(window, "accountFilter");
    ASSERT_EQ(accounts->count(), 4);
    // The first entry, TODAS with code 000000, stands for every account.
    EXPECT_EQ(accounts->itemText(0), "TODAS                                    000000");
    const int banco = accounts->findText("BANCO", Qt::MatchStartsWith);
    // activated is the signal a user's pick sends; setCurrentIndex would not emit it, so it is
    // emitted here directly.
    emit accounts->activated(banco);
    ASSERT_EQ(grid->model()->rowCount(), 1);
    EXPECT_EQ(cell(grid, 0, 1), "BANCO");
    emit accounts->activated(0);
    EXPECT_EQ(grid->model()->rowCount(), 3);

    // From 02/03/2025 on, only the lines of days 2 and 3 remain.
    child<QLineEdit>(window, "fromDateEdit")->setText("02/03/2025");
    child<QPushButton>(window, "filtrarButton")->click();
    EXPECT_EQ(grid->model()->rowCount(), 2);
}

TEST_F(ByPeriodWindowTest, IncluirSavesOnManutencaoAndFecharReturnsToTheLines)
{
    BatchEntryByPeriodWindow window(session, ui, QStringLiteral("/opt/contabil/bin/contabil"));
    ASSERT_TRUE(window.open());
    auto* pages = child<QStackedWidget>(window, "pages");
    EXPECT_EQ(pages->currentWidget()->objectName(), "linesPage");
    child<QPushButton>(window, "incluirButton")->click();
    EXPECT_EQ(pages->currentWidget()->objectName(), "maintenancePage");
    // The date box can hold mask slashes and spaces, so they are stripped before it is checked as
    // empty.
    EXPECT_TRUE(child<QLineEdit>(window, "dateEdit")->text().remove('/').trimmed().isEmpty());

    // No date: refused before anything else.
    child<QPushButton>(window, "gravarButton")->click();
    EXPECT_EQ(ui.lastMessage().text, "Data em branco");

    child<QLineEdit>(window, "batchNumberEdit")->setText("900");
    child<QLineEdit>(window, "batchTypeEdit")->setText("2");
    child<QLineEdit>(window, "accountEdit")->setText("10");
    child<QLineEdit>(window, "counterpartEdit")->setText("30");
    child<QLineEdit>(window, "historyEdit")->setText("CONFERIDO");
    child<QLineEdit>(window, "amountEdit")->setText("40,00");
    // Side index 1 gives the account line D_C 1 and its counterpart D_C 0, as the next check
    // shows.
    child<QComboBox>(window, "sideChoice")->setCurrentIndex(1);
    child<QLineEdit>(window, "dateEdit")->setText("10/03/2025");
    child<QPushButton>(window, "gravarButton")->click();
    // Saving writes the account line and its counterpart, both for 40 in 202503 with the typed
    // history.
    EXPECT_EQ(lines(900, 2), (QStringList{"10|1|40|202503|CONFERIDO", "30|0|40|202503|CONFERIDO"}));
    EXPECT_EQ(pages->currentWidget()->objectName(), "maintenancePage");
    // The page stays open with the batch number kept for the next line.
    EXPECT_EQ(child<QLineEdit>(window, "batchNumberEdit")->text(), "900");

    child<QPushButton>(window, "fecharManutencaoButton")->click();
    EXPECT_EQ(pages->currentWidget()->objectName(), "linesPage");
    // Back on the lines page, the grid shows the two lines just saved.
    EXPECT_EQ(child<QTableView>(window, "linesGrid")->model()->rowCount(), 2);
}

TEST_F(ByPeriodWindowTest, AKmInstallationHidesBusiness88AndTheMenuOpensOneInstance)
{
    // Only this business 88 line is hidden; the business 1 line below remains.
    addLine(1, 10, 5, 88);
    addLine(2, 10, 6, 1);
    BatchEntryByPeriodWindow window(session, ui, QStringLiteral("/srv/KM/contabil"));
    ASSERT_TRUE(window.open());
    EXPECT_EQ(child<QTableView>(window, "linesGrid")->model()->rowCount(), 1);

    session::FunctionWindowRegistry registry;
    entries::registerBatchEntryByPeriodWindow(registry);
    QWidget* first = registry.showSingle(session::window_keys::movimentoPeriodo, session, ui);
    ASSERT_NE(first, nullptr);
    // A second showSingle returns the same widget instead of opening another.
    EXPECT_EQ(registry.showSingle(session::window_keys::movimentoPeriodo, session, ui), first);
    // closeAll keeps the registry's windows from outliving the test.
    registry.closeAll();
}

}  // namespace
