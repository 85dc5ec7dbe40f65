// A posting run killed at any moment leaves every day either as it was or
// complete: a replace never leaves the old lines deleted without the new
// ones, and running it again finishes the work.

#include "postings/invoice_model2_posting.h"

#include "database/database.h"
#include "invoice_posting_fixture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using postings::InvoiceModel2Fields;
using postings::Model2Box;

// 150 days with 3 invoices each, so a complete run writes 2 × 3 × 150 = 900 lines.
constexpr int dayCount = 150;
constexpr int invoicesPerDay = 3;
const QDate firstDay{2025, 1, 1};

// Runs from 1 January to 30 May 2025, since firstDay plus 149 days lands on the 150th day of the
// year. Only the resale boxes are set, to accounts 401 and 402.
InvoiceModel2Fields allYear()
{
    InvoiceModel2Fields fields;
    fields.from = firstDay;
    fields.to = firstDay.addDays(dayCount - 1);
    fields.box(Model2Box::ResaleCash) = 401;
    fields.box(Model2Box::ResaleTerm) = 402;
    return fields;
}

// Runs in the forked child: it opens its own connection to the company directory and points a copy
// of the session at it. _exit then ends the child without running the parent's atexit handlers or
// test teardown.
[[noreturn]] void postInChild(const QString& directory, const session::SessionContext& like)
{
    int status = 1;
    try {
        auto database = db::Database::openCompany(directory);
        session::SessionContext session = like;
        session.company = database.get();
        ScriptedUi ui;
        const auto result = postings::InvoiceModel2Posting(session, ui).run(allYear());
        // The exit status stays 1 when the run throws, and is 1 when the run is refused.
        status = result.refused ? 1 : 0;
    } catch (...) {
    }
    _exit(status);
}

struct InvoicePostingKillTest : ::testing::Test, InvoicePostingFixture {
    InvoicePostingKillTest()
    {
        db::Transaction unit(company.db());
        // Invoices are numbered 1 to 450. Within a day, customers go 345, 346, 345 and amounts go
        // 10, 11, 12; everything is committed as one transaction.
        int number = 1;
        for (int d = 0; d < dayCount; ++d)
            for (int i = 0; i < invoicesPerDay; ++i)
                addInvoice(
                    {.number = number++, .customer = 345 + i % 2, .entry = firstDay.addDays(d), .amount = 10.0 + i});
        unit.commit();
    }

    // Every day holds its invoices' pairs, once, each pair balanced.
    void expectWholeDays()
    {
        // Each batch must hold exactly 6 lines, which is two lines for each of the day's three
        // invoices.
        EXPECT_EQ(rows("Select Num_Lote, count(*) from Loteictb group by Num_Lote "
                       "having count(*) <> " +
                       QString::number(2 * invoicesPerDay)),
                  QStringList{});
        EXPECT_EQ(rows("Select Num_Lote from Loteictb group by Num_Lote "
                       "having sum(case when D_C = 0 then Vlr_Contab else -Vlr_Contab end) <> 0"),
                  QStringList{});
        // A line whose header is missing from Lotectb would mean a day was only half written.
        EXPECT_EQ(count("Select count(*) from Loteictb i where not exists (Select 1 from Lotectb h where "
                        "h.Filial = i.Filial and h.Num_Lote = i.Num_Lote and h.Tipo_Lote = i.Tipo_Lote)"),
                  0);
    }
};

TEST_F(InvoicePostingKillTest, AKilledFirstRunOrReplaceLeavesWholeDaysAndARerunFinishes)
{
    const QString lastLine = QStringLiteral("Select coalesce(max(Autoincremento), 0) from Loteictb");
    int killed = 0;
    for (int round = 0; round < 3; ++round) {
        const int before = count(lastLine);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            postInChild(company.directory(), session);
        int status = 0;
        bool ended = false;
        // Each round waits until 30, then 54, then 78 new lines appear, or until the child ends by
        // itself. At 6 lines a day, round 0 waits for 5 days.
        while (!ended && count(lastLine) < before + 30 + 24 * round) {
            usleep(200);
            ended = waitpid(child, &status, WNOHANG) == child;
        }
        if (!ended) {
            // SIGKILL gives the child no chance to roll back or tidy up, and waitpid reaps it.
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            ++killed;
        }
        const int lines = count("Select count(*) from Loteictb");
        EXPECT_GT(lines, 0);
        expectWholeDays();
    }
    // At least one of the three rounds must have been cut off mid-run, or the test proves nothing
    // about interruption.
    EXPECT_GT(killed, 0);

    // The final run, in this process, must finish every day and leave all 900 lines.
    const auto result = postings::InvoiceModel2Posting(session, ui, today).run(allYear());
    EXPECT_EQ(result.daysLeftUndone, 0);
    EXPECT_EQ(count("Select count(*) from Loteictb"), 2 * invoicesPerDay * dayCount);
    expectWholeDays();
}

}  // namespace
