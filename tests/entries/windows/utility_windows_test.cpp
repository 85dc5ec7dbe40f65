/*
 * Checks the small windows in front of the batch utilities and the entry transfer. Each takes its
 * values in line edits and runs when the button named actionButton is pressed. A refusal is
 * reported through ui and leaves the window open, while a successful run hides it. The last test
 * checks that the read-other-company window lists the installation's companies and only records
 * the chosen company's folder.
 */
#include "entries/windows/batch_utility_windows.h"
#include "entries/windows/entry_transfer_window.h"

#include "../entries_fixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

struct UtilityWindowsTest : ::testing::Test, EntriesFixture {
    template <typename Window>
    void type(Window& window, const char* box, const QString& text)
    {
        // findChild is a member template of a dependent type, so the call needs the template
        // keyword.
        auto* edit = window.template findChild<QLineEdit*>(box);
        // A failed ASSERT here leaves only this helper, not the test.
        ASSERT_NE(edit, nullptr) << box;
        edit->setText(text);
    }
    template <typename Window>
    void press(Window& window)
    {
        window.template findChild<QPushButton*>("actionButton")->click();
    }
};

TEST_F(UtilityWindowsTest, EachUtilityRunsFromItsWindowAndCloses)
{
    addLine(1, 10, 8, 10, QDate(2025, 3, 1));
    // Batch 10 type 8 holds two March lines, one of them on account 310.
    addLine(1, 10, 8, 310, QDate(2025, 3, 1));
    {
        entries::HeadersFromLinesWindow window(session, ui);
        window.show();
        type(window, "startDate", "01/03/2025");
        // February 31 is refused with the typed text quoted in the message.
        type(window, "endDate", "31/02/2025");
        press(window);
        EXPECT_EQ(ui.lastMessage().text, "'31/02/2025' is not a valid date");
        EXPECT_TRUE(window.isVisible());
        type(window, "endDate", "31/03/2025");
        press(window);
        EXPECT_FALSE(window.isVisible());
        // The generated header carries only branch, number and type.
        EXPECT_EQ(headers(), QStringList{"1|10|8||||"});
    }
    {
        entries::BatchCopyWindow window(session, ui);
        window.show();
        // The source box starts as eight zeros.
        EXPECT_EQ(window.findChild<QLineEdit*>("sourceBatch")->text(), "00000000");
        type(window, "copyDate", "05/04/2025");
        type(window, "sourceBatch", "10");
        press(window);  // destination still 0
        EXPECT_EQ(ui.lastMessage().text, "Lote de destino em zerado");
        EXPECT_TRUE(window.isVisible());
        type(window, "destinationBatch", "11");
        press(window);
        EXPECT_FALSE(window.isVisible());
        // Both lines, the account 310 line included, are copied into batch 11.
        EXPECT_EQ(lines(11, 8).size(), 2);
    }
    {
        entries::DeleteUntilWindow window(session, ui);
        window.show();
        // Deleting up to 31/03 removes batch 10's March lines but not the copies, which are dated
        // April.
        type(window, "untilDate", "31/03/2025");
        ui.expectConfirm("Confirma exclusao dos lançamentos ?", true);
        press(window);
        EXPECT_FALSE(window.isVisible());
        EXPECT_TRUE(lines(10, 8).isEmpty());
        EXPECT_EQ(lines(11, 8).size(), 2);  // dated April
    }
}

TEST_F(UtilityWindowsTest, TheTransferWindowShowsItsPhasesAndCloses)
{
    addLine(1, 50, 1, 10, QDate(2025, 3, 3));
    entries::EntryTransferWindow window(session, ui);
    EXPECT_EQ(window.windowTitle(), "Transfere contabilidade");
    window.show();
    type(window, "startDate", "01/03/2025");
    type(window, "endDate", "31/03/2025");
    press(window);
    EXPECT_FALSE(window.isVisible());
    // After the run, the label's text begins with the Transferindo nivel 5 phase.
    EXPECT_TRUE(window.findChild<QLabel*>("progressLabel")->text().startsWith("Andamento: Transferindo nivel 5"));
    // The one March line of branch 1 now has a copy in branch 10.
    EXPECT_EQ(rows("Select count(*) from Loteictb where Filial = 10"), QStringList{"1"});
}

TEST_F(UtilityWindowsTest, ReadingAnotherCompanyOnlyRecordsItsFolder)
{
    testing_support::TempHome home;
    // Company folders are given with backslashes.
    home.addCompany(1, "PRIMEIRA", "dados\\primeira");
    home.addCompany(2, "SEGUNDA", "dados\\segunda");
    session.installation = &home.installation();
    session.homeFolder = home.path();
    entries::ReadOtherCompanyWindow window(session, ui);
    window.show();
    auto* origin = window.findChild<QComboBox*>("sourceCompany");
    ASSERT_EQ(origin->count(), 2);
    EXPECT_EQ(origin->currentText(), "PRIMEIRA");
    origin->setCurrentIndex(1);
    type(window, "startDate", "01/03/2025");
    type(window, "endDate", "31/03/2025");
    press(window);
    // The window stays open, since reading only records the source folder.
    EXPECT_TRUE(window.isVisible());
    // The chosen company's folder ends with forward slashes in place of the backslashes given.
    EXPECT_TRUE(window.sourceLocation().endsWith("dados/segunda")) << window.sourceLocation().toStdString();
}

}  // namespace
