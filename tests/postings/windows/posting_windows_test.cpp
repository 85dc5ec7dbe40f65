/*
 * Drives the receivable, discount and factoring windows as a user would: type() fills a named line
 * edit, choose() picks a combo entry by its item data, and press() clicks the action button. Each
 * test then checks whether the window closed, the last message shown through ui, and the lines in
 * Loteictb. A window stays open when its dates are refused, a confirmation is declined or, for the
 * correction window, after its run; the other windows close after a run that goes through.
 */
#include "postings/windows/discount_posting_window.h"
#include "postings/windows/factoring_posting_window.h"
#include "postings/windows/receivable_posting_window.h"

#include "../posting_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

struct PostingWindowsTest : ::testing::Test, PostingFixture {
    // A missing box fails the test, but the ASSERT returns only from this helper, so the calling
    // test goes on.
    void type(QWidget& window, const char* box, const QString& text)
    {
        auto* edit = window.findChild<QLineEdit*>(box);
        ASSERT_NE(edit, nullptr) << box;
        edit->setText(text);
    }
    // Matches the item data as a 64-bit integer and skips entries with empty text, so a blank
    // entry holding the same data is never chosen. FAIL() ends only this helper and records the
    // failure.
    void choose(QWidget& window, const char* list, const QVariant& data)
    {
        auto* combo = window.findChild<QComboBox*>(list);
        ASSERT_NE(combo, nullptr) << list;
        for (int i = 0; i < combo->count(); ++i)
            if (combo->itemData(i).toLongLong() == data.toLongLong() && !combo->itemText(i).isEmpty()) {
                combo->setCurrentIndex(i);
                return;
            }
        FAIL() << list << " has no " << data.toString().toStdString();
    }
    void press(QWidget& window) { window.findChild<QPushButton*>("actionButton")->click(); }
};

// The documents window opens with customerTo 999999, level7 000000, the documents option checked
// and the destination list disabled.
TEST_F(PostingWindowsTest, TheDocumentsWindowPostsTheRangeAndClosesAndLeBaixasTurnsItToSettlements)
{
    addDocument(345, "0001", QDate(2005, 2, 10), 100.0);
    addSettlement(345, "0001", QDate(2005, 2, 10), QDate(2005, 2, 20), 100.0);
    postings::ReceivablePostingWindow window(session, ui);
    EXPECT_EQ(window.windowTitle(), "Gravacao das duplicatas na contabilidade");
    window.show();
    EXPECT_EQ(window.findChild<QLineEdit*>("customerTo")->text(), "999999");
    EXPECT_EQ(window.findChild<QLineEdit*>("level7")->text(), "000000");
    EXPECT_TRUE(window.findChild<QRadioButton*>("documentsOption")->isChecked());
    EXPECT_FALSE(window.findChild<QComboBox*>("destination")->isEnabled());
    type(window, "destinationBranch", "1");
    type(window, "startDate", "01/02/2005");
    // 30/02/2005 is refused with a message naming it. The window stays open, and no confirmation
    // is asked.
    type(window, "endDate", "30/02/2005");
    press(window);
    EXPECT_EQ(ui.lastMessage().text, "'30/02/2005' is not a valid date");
    EXPECT_TRUE(window.isVisible());

    type(window, "endDate", "28/02/2005");
    // The counterpart is typed with leading zeros, and the run still goes through.
    type(window, "counterpartAccount", "001201");
    ui.expectConfirm("Confirma Gravacao", true);
    press(window);
    EXPECT_FALSE(window.isVisible());
    // The progress label ends on the window's last day, 28/02/2005, not on the day posted.
    EXPECT_EQ(window.findChild<QLabel*>("progressLabel")->text(), "Data 28/02/2005");
    EXPECT_TRUE(ui.lastMessage().text.startsWith("Lançamentos gravados: 2\nLotes gravados: 1"))
        << ui.lastMessage().text.toStdString();
    EXPECT_EQ(rows("Select Num_Lote, Tipo_Lote, count(*) from Loteictb group by Num_Lote, Tipo_Lote"),
              QStringList{"20050210|4|2"});

    // A second window, switched with chooseSettlements(), posts the settlement of 20 February. No
    // counterpart is typed, and only the customer's credit shows in batch type 7.
    postings::ReceivablePostingWindow settlements(session, ui);
    settlements.show();
    settlements.chooseSettlements();
    EXPECT_TRUE(settlements.findChild<QRadioButton*>("settlementsOption")->isChecked());
    type(settlements, "destinationBranch", "1");
    type(settlements, "startDate", "01/02/2005");
    type(settlements, "endDate", "28/02/2005");
    ui.expectConfirm("Confirma Gravacao", true);
    press(settlements);
    EXPECT_EQ(rows("Select Num_Lote, Tipo_Lote, Cod_Reduz, D_C from Loteictb where Tipo_Lote = 7"),
              QStringList{"20050220|7|345|1"});
}

// A declined confirmation leaves the window open with nothing written. Pressing again and
// confirming posts history 20's interest, crediting 3401 and debiting the bank's 1105, and closes
// the window.
TEST_F(PostingWindowsTest, TheDiscountWindowPostsTheChosenHistory)
{
    addDocument(345, "0001", QDate(2005, 2, 10), 100.0);
    addSettlement(345, "0001", QDate(2005, 2, 10), QDate(2005, 3, 5), 12.5, 20);
    postings::DiscountPostingWindow window(session, ui);
    window.show();
    type(window, "destinationBranch", "1");
    type(window, "startDate", "01/03/2005");
    type(window, "endDate", "31/03/2005");
    type(window, "account", "3401");
    choose(window, "history", 20);
    ui.expectConfirm("Confirma Gravacao", false);
    press(window);
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(lines().isEmpty());
    ui.expectConfirm("Confirma Gravacao", true);
    press(window);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(rows("Select Cod_Reduz, D_C, Vlr_Contab from Loteictb order by Autoincremento"),
              (QStringList{"3401|1|12.5", "1105|0|12.5"}));
}

// Customer 123, with account 1123, holds addendum 00000001, which credits 970 through bank 1.
// Document F1 of 1000 carries a discount of 30 under that contract, and history 7's name ends in a
// space.
TEST_F(PostingWindowsTest, BothFactoringWindowsAndTheCorrectionRunTheirMainPath)
{
    add("Clifor", {{"Filial", 1}, {"Cod_Clifor", 123}, {"Nome", "FOMENTADA SA"}, {"Cod_Contab", 1123}});
    add("Aditivo", {{"Filial", 1},
                    {"Cod_Aditiv", "00000001"},
                    {"Contratant", 123},
                    {"Data_Cad", QDate(2005, 3, 1)},
                    {"Historico", "CREDITO"},
                    {"Banco", 1},
                    {"Vlr_Credito", 970.0}});
    addDocument(345, "F1", QDate(2005, 3, 1), 1000.0,
                {{"Contratant", 123}, {"Contrato", "00000001"}, {"Vlr_Desag", 30.0}, {"Cod_Banco", 1}});
    add("Histcon", {{"HCodigo", 7}, {"HNome", "VALOR BRUTO "}});
    {
        // The factoring window writes three lines into batch 20050331, the window's last day, type
        // 5, and its progress bar ends at 1.
        postings::FactoringPostingWindow window(session, ui);
        window.show();
        type(window, "startDate", "01/03/2005");
        type(window, "endDate", "31/03/2005");
        press(window);
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(window.findChild<QProgressBar*>("progressBar")->value(), 1);
        EXPECT_EQ(rows("Select count(*) from Loteictb where Num_Lote = 20050331 and Tipo_Lote = 5"), QStringList{"3"});
    }
    {
        // Pressed before any date, the addendum window stays open. With the dates it writes, on
        // branch 3, the gross 1000 debited to 1123, the 30 discount credited to 3401 and the 970
        // credited to 1105. The gross history joins history 7's name and the addendum code.
        postings::FactoringByAddendumWindow window(session, ui);
        window.show();
        choose(window, "grossHistory", 7);
        choose(window, "discountAccount", 3401);
        press(window);  // no dates yet
        EXPECT_TRUE(window.isVisible());
        type(window, "startDate", "01/03/2005");
        type(window, "endDate", "01/03/2005");
        press(window);
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(rows("Select Cod_Reduz, D_C, Vlr_Contab, Historico from Loteictb where Filial = 3 order by "
                       "Autoincremento"),
                  (QStringList{"1123|0|1000|VALOR BRUTO 00000001", "3401|1|30|00000001", "1105|1|970|CREDITO"}));
    }
    {
        // Limitcod gives branch 1 a customer code range of 100 to 999. The correction window takes
        // dotted dates, corrects nothing here and stays open with the count.
        add("Limitcod", {{"Filial", 1}, {"Cod_IniCli", 100}, {"Cod_FimCli", 999}});
        postings::FactoringCorrectionWindow window(session, ui);
        window.show();
        type(window, "startDate", "01.03.2005");
        type(window, "endDate", "31.03.2005");
        press(window);
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(ui.lastMessage().text, "Lançamentos corrigidos: 0");
    }
}

}  // namespace
