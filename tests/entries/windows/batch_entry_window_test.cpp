/*
 * Checks BatchEntryWindow, the main entry screen, which has a batches grid above the current
 * batch's lines grid. The tests cover opening on the last batch with paging, and the
 * Incluir-then-Gravar flow that writes a line with its counterpart and fills the header totals.
 * They also cover the focus order per branch variant, the column layout files kept in the
 * session's ini folder, and the single instance the menu registry opens. Helpers set box text
 * directly and send focus-out events, so each box's check runs as it would when the user leaves
 * it.
 */
#include "entries/batch_writer.h"
#include "entries/entry_texts.h"
#include "entries/windows/batch_entry_window.h"
#include "session/accounting_menu.h"
#include "session/windows/function_window_registry.h"

#include "../../chart/windows/find_child.h"
#include "../entries_fixture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

using entries::BatchEntryWindow;

namespace {

struct BatchEntryWindowTest : ::testing::Test, EntriesFixture {
    // Layout files written on close go to a folder under the temporary home.
    BatchEntryWindowTest() { session.iniFolder = QDir(home.path()).filePath(QStringLiteral("ini")); }

    // Batch n gets one line of n units on account 10 dated 2025-03-01 and a header marked R, so
    // batch 120 shows 120,00.
    void addBatches(int count)
    {
        entries::BatchWriter writer(company.db(), today);
        for (int n = 1; n <= count; ++n) {
            entries::EntryLine line;
            line.batch = {1, n, 1};
            line.account = 10;
            line.amount = Money::fromWhole(n);
            line.date = QDate(2025, 3, 1);
            writer.appendLine(line);
            writer.ensureHeader(line.batch, line.date, QStringLiteral("R"));
        }
    }

    static QStringList captions(QTableView* grid)
    {
        QStringList result;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            result << grid->model()->headerData(c, Qt::Horizontal).toString();
        return result;
    }

    static void type(QWidget& window, const char* box, const QString& text)
    {
        child<QLineEdit>(window, box)->setText(text);
    }

    // A synthetic focus-out runs the box's leave checks without giving it real focus.
    static void leave(QWidget& window, const char* box)
    {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(child<QWidget>(window, box), &out);
    }
};

TEST_F(BatchEntryWindowTest, OpensOnTheLastBatchWithEveryColumnAndPagesTheBatches)
{
    // 120 batches are more than one page, so paging is exercised.
    addBatches(120);
    BatchEntryWindow window(session, ui);
    ASSERT_TRUE(window.open());
    EXPECT_EQ(window.windowTitle(), "Movimento da Contabilidade");

    auto* batches = child<QTableView>(window, "Dbg_foMovContabil_Lotes");
    auto* lines = child<QTableView>(window, "Dbg_foMovContabil_Movimentos");
    EXPECT_EQ(captions(batches), (QStringList{"Filial", "Numero Lote", "Tipo Lote", "Data Movimentação", "Sistema",
                                              "Total Lctos a Débito", "Total Lctos a Crédito"}));
    EXPECT_EQ(captions(lines),
              (QStringList{"Movimento", "Item", "Cod Conta", "Desc. Conta", "Historico", "Valor", "Data Mov", "D / C",
                           "Historico 2", "Vlr Dolar", "Data Lançamento", "Cliente\\Fornecedor", "Num Baixa",
                           "Documento", "Cod Negocio", "Cheque", "Uso Interno (Velkor)"}));
    // One page of batches, the last one current with its line.
    EXPECT_LT(batches->model()->rowCount(), 120);
    // The current row is the last batch, number 120.
    EXPECT_EQ(batches->model()->index(batches->currentIndex().row(), 1).data().toString(), "120");
    ASSERT_EQ(lines->model()->rowCount(), 1);
    EXPECT_EQ(lines->model()->index(0, 3).data().toString(), "CAIXA");
    EXPECT_EQ(lines->model()->index(0, 5).data().toString(), "120,00");

    // Searching by number brings the batch's page in.
    child<QLineEdit>(window, "batchSearchEdit")->setText("7");
    // Typing 7 alone moves to batch 7, which is off the last page, and brings in its page and its
    // 7,00 line.
    EXPECT_EQ(window.controller().currentBatch()->number, 7);
    EXPECT_EQ(batches->model()->index(batches->currentIndex().row(), 1).data().toString(), "7");
    EXPECT_EQ(lines->model()->index(0, 5).data().toString(), "7,00");
}

TEST_F(BatchEntryWindowTest, IncluirTypeAndGravarWritesTheLineWithItsCounterpartAndStartsTheNext)
{
    BatchEntryWindow window(session, ui);
    ASSERT_TRUE(window.open());
    // The window must be shown for isVisible to report the panel and group correctly.
    window.show();
    auto* panel = child<QGroupBox>(window, "entryPanel");
    auto* batchesGroup = child<QGroupBox>(window, "batchesGroup");
    auto* gravar = child<QPushButton>(window, "gravarButton");
    // Before Incluir the entry panel is hidden, and Gravar and Alterar are disabled.
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(gravar->isEnabled());
    EXPECT_FALSE(child<QPushButton>(window, "alterarButton")->isEnabled());

    // Incluir swaps the batches group for the entry panel and enables Gravar in place of Incluir.
    child<QPushButton>(window, "incluirButton")->click();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_FALSE(batchesGroup->isVisible());
    EXPECT_TRUE(gravar->isEnabled());
    EXPECT_FALSE(child<QPushButton>(window, "incluirButton")->isEnabled());

    // A refused box tells why and keeps the line pending.
    type(window, "accountEdit", "55");
    leave(window, "accountEdit");
    EXPECT_EQ(ui.lastMessage().text, entries::entry_text::accountMissing);

    type(window, "batchNumberEdit", "777");
    type(window, "batchTypeEdit", "1");
    type(window, "accountEdit", "10");
    type(window, "counterpartEdit", "20");
    type(window, "historyCodeEdit", "5");
    // Leaving the history code box fills the history with Histcon's text for code 5.
    leave(window, "historyCodeEdit");
    EXPECT_EQ(child<QLineEdit>(window, "historyEdit")->text(), "PAGTO");
    type(window, "amountEdit", "100,00");
    child<QComboBox>(window, "sideChoice")->setCurrentIndex(0);
    type(window, "dateEdit", "15/03/2025");
    gravar->click();

    // Side index 0 gives account 10 D_C 0 and its counterpart 20 D_C 1, both for 100.
    EXPECT_EQ(lines(), (QStringList{"10|0|100|202503|PAGTO", "20|1|100|202503|PAGTO"}));
    // The header takes the line's date, system C, and 100 in both the debit and the credit totals.
    EXPECT_EQ(headers(), QStringList{"1|777|1|2025-03-15|C|100|100"});
    EXPECT_EQ(child<QTableView>(window, "Dbg_foMovContabil_Movimentos")->model()->rowCount(), 2);
    // The panel stays open for the next line, keeping the batch number and clearing the
    // counterpart. The balance reads 0,00 because both sides match.
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(child<QLineEdit>(window, "batchNumberEdit")->text(), "777");
    EXPECT_TRUE(child<QLineEdit>(window, "counterpartEdit")->text().isEmpty());
    EXPECT_EQ(child<QLineEdit>(window, "balanceEdit")->text().trimmed(), "0,00");

    // Cancelar goes back to the batches grid with batch 777 current, and Alterar becomes enabled.
    child<QPushButton>(window, "cancelarButton")->click();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(batchesGroup->isVisible());
    EXPECT_TRUE(child<QPushButton>(window, "alterarButton")->isEnabled());
    auto* batches = child<QTableView>(window, "Dbg_foMovContabil_Lotes");
    EXPECT_EQ(batches->model()->index(batches->currentIndex().row(), 1).data().toString(), "777");

    ui.clearMessages();
    // Refreshing the current batch raises no message.
    child<QPushButton>(window, "atualizarLoteButton")->click();
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(BatchEntryWindowTest, VariantsThatKeepOtherAccountsBringTheDateRightAfterOutraConta)
{
    // With variant 0 the focus leaves the other-account list for the customer box, and with
    // variant 78 it goes straight to the date. Both variants end at Gravar after the cheque box.
    for (const auto& [variant, after] : {std::pair{0, "customerEdit"}, std::pair{78, "dateEdit"}}) {
        session.branchVariant = variant;
        BatchEntryWindow window(session, ui);
        ASSERT_TRUE(window.open());
        EXPECT_EQ(child<QWidget>(window, "otherAccountList")->nextInFocusChain()->objectName(), after) << variant;
        EXPECT_EQ(child<QWidget>(window, "chequeEdit")->nextInFocusChain()->objectName(), "gravarButton");
    }
}

TEST_F(BatchEntryWindowTest, RestoringTheDefaultColumnsDeletesTheLayoutAndStopsSavingIt)
{
    const QString layout = QDir(session.iniFolder).filePath("Dbg_foMovContabil_Lotes.ini");
    {
        BatchEntryWindow window(session, ui);
        ASSERT_TRUE(window.open());
        // Closing the first window writes the batches grid's layout file.
        window.close();
    }
    ASSERT_TRUE(QFile::exists(layout));
    BatchEntryWindow window(session, ui);
    ASSERT_TRUE(window.open());
    // The menu's first action restores the default columns: it deletes the saved layout and says
    // the change applies once the window is closed.
    window.batchesGridMenu()->actions().first()->trigger();
    EXPECT_EQ(ui.lastMessage().text, entries::entry_text::closeToApply);
    EXPECT_FALSE(QFile::exists(layout));
    window.close();
    // After a restore, closing does not write the layout back.
    EXPECT_FALSE(QFile::exists(layout));
    // The other grid's file stays as it was.
    EXPECT_TRUE(QFile::exists(QDir(session.iniFolder).filePath("Dbg_foMovContabil_Movimentos.ini")));
}

TEST_F(BatchEntryWindowTest, TheMenuOpensOneInstance)
{
    session::FunctionWindowRegistry registry;
    entries::registerBatchEntryWindow(registry);
    // The movimento key opens the window once; the second call returns the same widget.
    QWidget* first = registry.showSingle(session::window_keys::movimento, session, ui);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(registry.showSingle(session::window_keys::movimento, session, ui), first);
    registry.closeAll();
}

}  // namespace
