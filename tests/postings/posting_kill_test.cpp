// A posting run killed at any moment leaves every day batch either as
// before or whole, and running it again writes the days that are missing
// without writing the others twice.

#include "postings/receivable_posting.h"

#include "posting_fixture.h"

#include "database/table.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// 60 days of 200 documents each; at two lines per document a full run writes 24000 lines.
constexpr int dayCount = 60;
constexpr int documentsPerDay = 200;

// Runs from 1 January to 1 March 2005, since 1 January plus 59 days is 1 March. It posts to branch
// 1 against counterpart 1201.
postings::ReceivablePostingFields period()
{
    postings::ReceivablePostingFields f;
    f.destinationBranch = 1;
    f.from = QDate(2005, 1, 1);
    f.to = f.from.addDays(dayCount - 1);
    f.counterpart = 1201;
    return f;
}

// The child opens its own connection to the company directory and answers the "Confirma Gravacao"
// confirmation with yes. It exits 0 only when the run returns true, and 1 on refusal or on an
// exception.
[[noreturn]] void postInChild(const QString& directory, const session::SessionContext& like)
{
    int status = 1;
    try {
        auto database = db::Database::openCompany(directory);
        session::SessionContext session = like;
        session.company = database.get();
        ScriptedUi ui;
        ui.expectConfirm("Confirma Gravacao", true);
        postings::ReceivablePosting posting(session, *database, ui);
        status = posting.run(period(), postings::RepeatedPosting::Refuse) ? 0 : 1;
    } catch (...) {
    }
    _exit(status);
}

struct PostingKillTest : ::testing::Test, PostingFixture {
    PostingKillTest()
    {
        // Inserted through a Table cursor in one transaction. Document numbers "0" to "199" repeat
        // every day and are told apart by Data_Ent; values run from 1.0 to 200.0.
        db::Transaction unit(company.db());
        db::Table duplicat(company.db(), "Duplicat");
        duplicat.open();
        for (int d = 0; d < dayCount; ++d)
            for (int n = 0; n < documentsPerDay; ++n) {
                duplicat.insert();
                const QDate day = period().from.addDays(d);
                for (const auto& [field, value] : testing_support::FieldValues{{"Filial", 1},
                                                                               {"Sistema", "0"},
                                                                               {"Cod_Clifor", 345},
                                                                               {"Duplicata", QString::number(n)},
                                                                               {"Data_Ent", day},
                                                                               {"Data_Ven", day.addDays(30)},
                                                                               {"Tipo_Vcto", "P"},
                                                                               {"Valor", 1.0 + n},
                                                                               {"Cod_Histo", 1},
                                                                               {"TDoc_Cod", 1}})
                    duplicat.setValue(field, value);
                duplicat.post();
            }
        unit.commit();
    }
    int count(const QString& statement) { return rows(statement).value(0).toInt(); }
};

TEST_F(PostingKillTest, AKilledRunLeavesWholeDaysAndASecondRunFinishesTheWork)
{
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        postInChild(company.directory(), session);
    int status = 0;
    bool ended = false;
    // Waits for 2000 lines, which is 5 whole days at 400 lines a day, unless the child ends first.
    while (!ended && count("Select count(*) from Loteictb") < documentsPerDay * 2 * 5) {
        usleep(200);
        ended = waitpid(child, &status, WNOHANG) == child;
    }
    // A run that finished on its own leaves nothing to kill, so the test stops here.
    ASSERT_FALSE(ended) << "the run ended before it could be killed";
    kill(child, SIGKILL);
    waitpid(child, &status, 0);

    const int daysWritten = count("Select count(*) from Lotectb");
    // At least the 5 days waited for, and fewer than all 60 days, must have been written.
    EXPECT_GE(daysWritten, 5);
    EXPECT_LT(daysWritten, dayCount);
    // Every day batch there holds all of its day's lines, and no line is
    // without its header.
    EXPECT_EQ(count(QStringLiteral("Select count(*) from Lotectb h where (Select count(*) from Loteictb i where "
                                   "i.Num_Lote = h.Num_Lote and i.Tipo_Lote = h.Tipo_Lote) <> %1")
                        .arg(documentsPerDay * 2)),
              0);
    // Every line must have its header, so no day was left half written.
    EXPECT_EQ(count("Select count(*) from Loteictb i where not exists (Select 1 from Lotectb h where h.Num_Lote = "
                    "i.Num_Lote and h.Tipo_Lote = i.Tipo_Lote)"),
              0);

    // The second run, in this process with Refuse, skips the days already written and so returns
    // false. It reports exactly the killed run's days as left out and fills in the rest to 60
    // headers and 24000 lines, writing no day twice.
    ui.expectConfirm("Confirma Gravacao", true);
    postings::ReceivablePosting again(session, company.db(), ui);
    EXPECT_FALSE(again.run(period(), postings::RepeatedPosting::Refuse));
    EXPECT_EQ(again.summary().repeatedDaysLeftOut(), daysWritten);
    EXPECT_EQ(count("Select count(*) from Lotectb"), dayCount);
    EXPECT_EQ(count("Select count(*) from Loteictb"), dayCount * documentsPerDay * 2);
}

}  // namespace
