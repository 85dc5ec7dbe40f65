// One Gravar is one unit: a process killed in the middle of saves leaves
// whole lines with their counterparts, their header and totals that match
// them; two workstations creating the same batch at once both save.

#include "entries/batch_entry.h"

#include "entries_fixture.h"

#include <gtest/gtest.h>

#include <QFile>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using entries::BatchEntry;
using entries::Side;

namespace {

// A workstation of its own, in a child process, saving lines of `amount`
// with a counterpart into batch `batch` until `count` are saved or it is
// killed. Waits for `startFile` to exist before the first save.
// A workstation that waits for a record another one holds, within the retry
// policy, instead of asking: two of them saving into one batch on an engine
// whose writers run side by side meet at the batch header's lock.
class WaitingUi : public ScriptedUi {
public:
    bool answersAutomatically() const override { return true; }
};

[[noreturn]] void saveInChild(const QString& directory, const session::SessionContext& like, qint64 batch, int count,
                              const QString& amount, const QString& startFile = {})
{
    int status = 1;
    try {
        auto database = db::Database::openCompany(directory);
        session::SessionContext session = like;
        session.company = database.get();
        WaitingUi ui;
        BatchEntry entry(session, ui);
        while (!startFile.isEmpty() && !QFile::exists(startFile))
            usleep(100);
        entry.incluir();
        int saved = 0;
        for (; saved < count; ++saved) {
            auto& p = entry.panel();
            p.batchNumber = QString::number(batch);
            p.batchType = QStringLiteral("1");
            p.account = QStringLiteral("10");
            p.counterpart = QStringLiteral("20");
            p.side = Side::Debit;
            p.amount = amount;
            p.date = QStringLiteral("15/03/2025");
            if (!entry.gravar())
                break;
        }
        status = saved == count ? 0 : 1;
    } catch (...) {
    }
    _exit(status);
}

struct BatchEntryCrashTest : ::testing::Test, EntriesFixture {
    int count(const QString& statement) { return rows(statement).value(0).toInt(); }
};

TEST_F(BatchEntryCrashTest, AKilledSaveLeavesWholeUnitsAndTotalsThatMatchThem)
{
    const QString lineCount = QStringLiteral("Select count(*) from Loteictb");
    int killed = 0;
    for (int round = 0; round < 3; ++round) {
        const int before = count(lineCount);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            saveInChild(company.directory(), session, 900 + round, 100000, QStringLiteral("1,25"));
        int status = 0;
        bool ended = false;
        while (!ended && count(lineCount) < before + 20 + 7 * round) {
            usleep(200);
            ended = waitpid(child, &status, WNOHANG) == child;
        }
        if (!ended) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            ++killed;
        }
    }
    EXPECT_GT(killed, 0);
    // Every debit has its credit, every line its header, every header the
    // totals of its lines.
    EXPECT_EQ(count("Select count(*) from Loteictb where D_C = 0"),
              count("Select count(*) from Loteictb where D_C = 1"));
    EXPECT_EQ(count("Select count(*) from Loteictb i where not exists (Select 1 from Lotectb h where h.Filial = "
                    "i.Filial and h.Num_Lote = i.Num_Lote and h.Tipo_Lote = i.Tipo_Lote)"),
              0);
    for (const QString& header : rows("Select Num_Lote, TotLot_Deb, TotLot_Cre from Lotectb")) {
        const QStringList f = header.split('|');
        const int pairs = count("Select count(*) from Loteictb where D_C = 0 and Num_Lote = " + f[0]);
        EXPECT_EQ(Money::fromDouble(f[1].toDouble()), Money::fromCents(125) * pairs) << header.toStdString();
        EXPECT_EQ(f[1], f[2]);
    }
}

TEST_F(BatchEntryCrashTest, TwoWorkstationsCreatingTheSameBatchBothSave)
{
    const QString start = home.filePath(QStringLiteral("start"));
    pid_t children[2];
    for (pid_t& child : children) {
        child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            saveInChild(company.directory(), session, 888, 5, QStringLiteral("2,00"), start);
    }
    QFile(start).open(QIODevice::WriteOnly);
    for (const pid_t child : children) {
        int status = -1;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(headers(), QStringList{"1|888|1|2025-03-15|C|20|20"});
    EXPECT_EQ(lines(888).size(), 20);
}

}  // namespace
