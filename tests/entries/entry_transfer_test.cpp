/*
 * Checks EntryTransfer, which copies a branch's entry lines for a period into branch 10 along with
 * batch headers, accounts and level descriptions. The first test runs March twice to show that a
 * rerun deletes the earlier copies and writes them again. The second checks that branch 2 is
 * refused. The last forks a child that transfers a whole year, kills it partway, and checks that
 * only whole days were written and that a later run reaches the full counts.
 */
#include "entries/entry_transfer.h"

#include "entries_fixture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct EntryTransferTest : ::testing::Test, EntriesFixture {
    QStringList copies()
    {
        // Copies are read from branch 10 in date order, then insertion order.
        return rows("Select Filial, Num_Lote, Cod_Reduz, Dt_Movim, Marcacao, CodNegocio, Cheque, Cod_Historico, "
                    "Histo1 from Loteictb where Filial = 10 order by Dt_Movim, Autoincremento");
    }
};

TEST_F(EntryTransferTest, TransferringMarchTwiceLeavesOneCopyAndKeepsLinesKeyedThere)
{
    addLine(1, 50, 1, 10, QDate(2025, 3, 3));
    addLine(1, 50, 1, 20, QDate(2025, 3, 3));
    addLine(1, 51, 1, 30, QDate(2025, 3, 31));
    addLine(1, 52, 1, 10, QDate(2025, 4, 1));   // after the period
    addLine(10, 60, 1, 99, QDate(2025, 3, 3));  // keyed in branch 10: no mark
    // Branch 10 already names account 20, and that name survives the transfer instead of branch
    // 1's BANCO.
    testing_support::addRow(company.db(), "Contas", {{"Filial", 10}, {"Cod_Reduz", 20}, {"Nome", "NOME PROPRIO"}});
    testing_support::addRow(company.db(), "Conniv1", {{"Filial", 1}, {"Nivel1", "1"}, {"Descric1", "ATIVO"}});
    testing_support::addRow(company.db(), "Conniv3", {{"Filial", 1}, {"Nivel3", "001"}, {"Descric3", "CAIXA"}});

    // On the second run the transfer deletes the three copies of the first, writes them again and
    // finds both headers already there.
    for (int run = 0; run < 2; ++run) {
        entries::EntryTransfer transfer(company.db(), 1, ui);
        ASSERT_TRUE(transfer.run(QDate(2025, 3, 1), QDate(2025, 3, 31)));
        EXPECT_EQ(transfer.linesCopied(), 3);
        EXPECT_EQ(transfer.linesDeleted(), run == 0 ? 0 : 3);
        EXPECT_EQ(transfer.headersCreated(), run == 0 ? 2 : 0);
    }
    // Transferred lines carry Marcacao 01, business 0, an empty cheque and history code 0, but
    // keep Histo1. The line keyed in branch 10 keeps its own fields and is neither deleted nor
    // duplicated.
    EXPECT_EQ(copies(), (QStringList{"10|60|99|2025-03-03||9|CH1|5|H2", "10|50|10|2025-03-03|01|0||0|H2",
                                     "10|50|20|2025-03-03|01|0||0|H2", "10|51|30|2025-03-31|01|0||0|H2"}));
    EXPECT_EQ(rows("Select Num_Lote, Tipo_Lote, Dt_Movim, Sistema from Lotectb where Filial = 10"),
              (QStringList{"50|1||", "51|1||"}));
    // Accounts 10 and 30 come from branch 1, while account 40, on branch 2, does not.
    EXPECT_EQ(rows("Select Cod_Reduz, Nome from Contas where Filial = 10 order by Cod_Reduz"),
              (QStringList{"10|CAIXA", "20|NOME PROPRIO", "30|FORNECEDORES"}));
    EXPECT_EQ(rows("Select Descric1 from Conniv1 where Filial = 10"), QStringList{"ATIVO"});
    EXPECT_EQ(rows("Select Descric3 from Conniv3 where Filial = 10"), QStringList{"CAIXA"});
    // The progress text names the day being transferred.
    EXPECT_TRUE(ui.progressTexts().contains("Andamento: Transferindo lançamentos 03/03/2025"));
}

TEST_F(EntryTransferTest, OnlyBranches1And20AreTransferred)
{
    session.branchCode = 2;
    entries::EntryTransfer transfer(company.db(), 2, ui);
    EXPECT_FALSE(transfer.run(QDate(2025, 3, 1), QDate(2025, 3, 31)));
    EXPECT_EQ(ui.lastMessage().text, "Esta filial não pode ser transferida");
}

// Runs in the forked child on its own connection to the company folder. Any exception is
// swallowed, and _exit ends the process without running destructors or atexit handlers, so the
// child never returns into the test runner.
[[noreturn]] void transferInChild(const QString& directory)
{
    try {
        auto database = db::Database::openCompany(directory);
        ScriptedUi ui;
        entries::EntryTransfer(*database, 1, ui).run(QDate(2025, 1, 1), QDate(2025, 12, 31));
    } catch (...) {
    }
    _exit(0);
}

TEST_F(EntryTransferTest, AKilledTransferLeavesWholeDaysAndARunAgainEndsAsOneRun)
{
    {
        // One transaction holds 8000 lines: 200 days from 2025-01-01, 40 lines a day, one batch
        // per day (1000 to 1199), with accounts cycling 10, 20, 30.
        db::Transaction unit(company.db());
        for (int day = 0; day < 200; ++day)
            for (int line = 0; line < 40; ++line)
                addLine(1, 1000 + day, 1, 10 + line % 3 * 10, QDate(2025, 1, 1).addDays(day));
        unit.commit();
    }
    const QString copiesCount = "Select count(*) from Loteictb where Filial = 10";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        transferInChild(company.directory());
    int status = 0;
    bool ended = false;
    // Polls every half millisecond until 2000 copies, 50 days' worth, exist or the child has ended
    // on its own.
    while (!ended && rows(copiesCount).value(0).toInt() < 2000) {
        usleep(500);
        ended = waitpid(child, &status, WNOHANG) == child;
    }
    if (!ended) {
        // SIGKILL cannot be caught, so the child stops wherever it is in its writing.
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    }
    EXPECT_FALSE(ended) << "the run ended before it could be killed";
    // Whole days only.
    EXPECT_EQ(rows("Select count(*) from (Select Dt_Movim from Loteictb where Filial = 10 group by Dt_Movim "
                   "having count(*) <> 40) x"),
              QStringList{"0"});

    // Whatever the killed run left, this run must finish with all 8000 copies and one header per
    // batch.
    entries::EntryTransfer again(company.db(), 1, ui);
    ASSERT_TRUE(again.run(QDate(2025, 1, 1), QDate(2025, 12, 31)));
    EXPECT_EQ(rows(copiesCount), QStringList{"8000"});
    EXPECT_EQ(rows("Select count(*) from Lotectb where Filial = 10"), QStringList{"200"});
}

}  // namespace
