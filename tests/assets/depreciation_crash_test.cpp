// The depreciation replaces a month's batch as one unit: a process killed
// while it writes leaves the earlier batch whole, and running it again
// writes the new one whole.

#include "assets/monthly_depreciation.h"

#include "assets_fixture.h"
#include "database/database.h"
#include "database/query.h"

#include <QFile>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int assetCount = 1000;

// The terminal of the child: tells the parent, through a file, that the
// batch is being written.
class WritingSignalUi : public ScriptedUi {
public:
    explicit WritingSignalUi(QString file) : file_(std::move(file)) {}
    void progress(const QString& text) override
    {
        if (text.startsWith(QStringLiteral("Gravando")))
            QFile(file_).open(QIODevice::WriteOnly);
    }

private:
    QString file_;
};

[[noreturn]] void depreciateInChild(const QString& directory, const session::SessionContext& like,
                                    const QString& signalFile)
{
    try {
        auto database = db::Database::openCompany(directory);
        session::SessionContext session = like;
        session.company = database.get();
        WritingSignalUi ui(signalFile);
        assets::MonthlyDepreciation(session, ui).run({"31/03/2025", "7"});
    } catch (...) {
    }
    _exit(0);
}

struct DepreciationCrashTest : ::testing::Test, AssetsFixture {
    // The header's credit total with the count and the range of its credit lines.
    QStringList batch()
    {
        return rows("Select h.TotLot_Cre, count(*), min(i.Vlr_Contab), max(i.Vlr_Contab) from Lotectb h, Loteictb i "
                    "where i.Filial = h.Filial and i.Num_Lote = h.Num_Lote and i.Tipo_Lote = h.Tipo_Lote and "
                    "i.D_C = 1 group by h.TotLot_Cre");
    }
    void setBalances(const QString& debit)
    {
        db::Transaction unit(company.db());
        for (int code = 1; code <= assetCount; ++code)
            addBalance("202503", 1000 + code, debit, "0");
        unit.commit();
    }
};

TEST_F(DepreciationCrashTest, AKilledRunLeavesTheEarlierBatchAndARunAgainReplacesIt)
{
    addChain();
    {
        db::Transaction unit(company.db());
        for (int code = 1; code <= assetCount; ++code)
            addAsset({1000 + code, {}, QDate(2025, 1, 1), 120, "12", "203412", 900});
        unit.commit();
    }
    setBalances("1000");  // 10,00 a month each
    ASSERT_TRUE(assets::MonthlyDepreciation(session, ui).run({"31/03/2025", "7"}));
    const QStringList earlier = batch();
    ASSERT_EQ(earlier, QStringList{"10000|1000|10|10"});

    {
        db::Query clear(company.db(), "Delete from Slcon");
        clear.exec();
    }
    setBalances("2000");  // 20,00 a month each

    const QString signal = home.filePath(QStringLiteral("writing"));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        depreciateInChild(company.directory(), session, signal);
    int status = 0;
    bool ended = false;
    while (!ended && !QFile::exists(signal)) {
        usleep(200);
        ended = waitpid(child, &status, WNOHANG) == child;
    }
    if (!ended) {
        usleep(5000);
        ended = waitpid(child, &status, WNOHANG) == child;
    }
    if (!ended) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    }
    EXPECT_FALSE(ended) << "the run ended before it could be killed";
    EXPECT_EQ(batch(), earlier);

    ASSERT_TRUE(assets::MonthlyDepreciation(session, ui).run({"31/03/2025", "7"}));
    EXPECT_EQ(batch(), QStringList{"20000|1000|20|20"});
    EXPECT_EQ(rows("Select count(*) from Lotectb"), QStringList{"1"});
}

}  // namespace
