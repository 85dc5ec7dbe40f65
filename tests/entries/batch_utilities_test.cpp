/*
 * Checks the batch utilities that work on entry lines in Loteictb and batch headers in Lotectb.
 * They generate missing headers for a period, copy one batch number's lines to another, delete
 * lines up to a date after a confirmation, and remove account 310 lines together with the line
 * next to each. Each test builds its lines through the fixture's addLine, whose arguments are
 * branch, batch, type, account and date. It then checks the count the utility returns and the rows
 * left behind, read back as pipe-joined strings.
 */
#include "entries/batch_utilities.h"

#include "entries_fixture.h"

#include <gtest/gtest.h>

namespace {

struct BatchUtilitiesTest : ::testing::Test, EntriesFixture {};

TEST_F(BatchUtilitiesTest, HeadersAreGeneratedOnlyForBatchesOfThePeriodWithoutOne)
{
    addLine(1, 10, 1, 10, QDate(2025, 3, 1));
    // Batch 11 type 2 is the only branch 1 batch in March with no header. Batch 12 falls in April
    // and the line below is on branch 2, so neither of them gets one.
    addLine(1, 11, 2, 10, QDate(2025, 3, 5));
    addLine(1, 12, 1, 10, QDate(2025, 4, 1));  // after the period
    addLine(2, 13, 1, 40, QDate(2025, 3, 5));  // another branch
    // Batch 10 type 1 already has a header, so only one header is created.
    entries::BatchWriter(company.db(), today).ensureHeader({1, 10, 1}, QDate(2025, 3, 1), "C");

    EXPECT_EQ(entries::generateHeadersFromLines(company.db(), 1, QDate(2025, 3, 1), QDate(2025, 3, 31), ui), 1);
    // A generated header carries only branch, number and type, leaving date, system and totals
    // empty, unlike the existing header of batch 10.
    EXPECT_EQ(headers(), (QStringList{"1|10|1|2025-03-01|C||", "1|11|2||||"}));
    // A second run finds every batch of the period covered and creates nothing.
    EXPECT_EQ(entries::generateHeadersFromLines(company.db(), 1, QDate(2025, 3, 1), QDate(2025, 3, 31), ui), 0);
}

TEST_F(BatchUtilitiesTest, ACopiedBatchTakesTheNewNumberAndDateAndLeavesTheOtherModulesFieldsBehind)
{
    // 12345 cents shows as 123.45 in the copy.
    addLine(1, 10, 8, 10, QDate(2025, 3, 1), 12345);
    addLine(1, 10, 8, 20, QDate(2025, 3, 2), 12345);
    addLine(1, 10, 1, 30, QDate(2025, 3, 2));  // another type
    entries::BatchWriter(company.db(), today).ensureHeader({1, 10, 8}, QDate(2025, 3, 1), "C");

    const auto copy = entries::copyBatch(company.db(), 10, 11, QDate(2025, 4, 5), today, ui);
    EXPECT_FALSE(copy.refused);
    EXPECT_EQ(copy.linesCopied, 2);
    // Copied lines take batch 11, the new date, Ano_Mes 202504 and today's date as Dt_Lancam. They
    // keep type, account, amount, business and cheque, but come out with history code 0 and an
    // empty Histo1, although addLine set 5 and H2.
    EXPECT_EQ(rows("Select Num_Lote, Tipo_Lote, Cod_Reduz, Vlr_Contab, Dt_Movim, Ano_Mes, Dt_Lancam, CodNegocio, "
                   "Cheque, Cod_Historico, Histo1 from Loteictb where Num_Lote = 11"),
              (QStringList{"11|8|10|123.45|2025-04-05|202504|2025-03-20|9|CH1|0|",
                           "11|8|20|123.45|2025-04-05|202504|2025-03-20|9|CH1|0|"}));
    // The new header gets the copy date but no system mark, unlike the source's C.
    EXPECT_EQ(headers().last(), "1|11|8|2025-04-05|||");

    struct Refusal {
        qint64 source;
        qint64 destination;
        const char* message;
    };
    // Zero source, zero destination and an unknown source 99 are each refused, with the reason
    // shown through ui.
    for (const Refusal& r : {Refusal{0, 11, "Lote de origem em zerado"}, Refusal{10, 0, "Lote de destino em zerado"},
                             Refusal{99, 11, "Lote de origem não encontrado"}}) {
        EXPECT_TRUE(entries::copyBatch(company.db(), r.source, r.destination, QDate(2025, 4, 5), today, ui).refused);
        EXPECT_EQ(ui.lastMessage().text, QString::fromUtf8(r.message));
    }
    // The refused calls added nothing to batch 11.
    EXPECT_EQ(lines(11, 8).size(), 2);
}

TEST_F(BatchUtilitiesTest, DeletingUpToADateKeepsLaterLinesOtherBranchesAndEveryHeader)
{
    addLine(1, 10, 1, 10, QDate(2024, 12, 31));
    addLine(1, 10, 7, 10, QDate(2024, 6, 1));
    addLine(1, 10, 1, 10, QDate(2025, 1, 1));
    addLine(2, 10, 1, 40, QDate(2024, 6, 1));
    // This header has no date or system, and it is the one row the deletion must leave.
    entries::BatchWriter(company.db(), today).ensureHeader({1, 10, 7}, QDate(), {});

    // Declining returns -1 and deletes nothing, since the next call still finds both old lines.
    ui.expectConfirm("Confirma exclusao dos lançamentos ?", false);
    EXPECT_EQ(entries::deleteLinesUntil(company.db(), 1, QDate(2024, 12, 31), ui), -1);
    ui.expectConfirm("Confirma exclusao dos lançamentos ?", true);
    // Only the first two lines go: they are on branch 1 and dated on or before 2024-12-31.
    EXPECT_EQ(entries::deleteLinesUntil(company.db(), 1, QDate(2024, 12, 31), ui), 2);
    EXPECT_EQ(rows("Select Filial, Dt_Movim from Loteictb order by Filial"),
              (QStringList{"1|2025-01-01", "2|2024-06-01"}));
    EXPECT_EQ(headers().size(), 1);
}

TEST_F(BatchUtilitiesTest, Account310LinesGoWithTheLineBeforeThem)
{
    const QDate march(2025, 3, 10);
    // Selection order: batch 1 ids a..d, batch 2 ids e..g.
    const qint64 first310 = addLine(1, 1, 2, 310, march);  // first of the selection
    // With no line before it, the first 310 line takes the line after it, so this account 20 line
    // is removed too.
    const qint64 after = addLine(1, 1, 2, 20, march);
    const qint64 kept1 = addLine(1, 1, 2, 30, march);
    // This account 10 line goes with a310, which directly follows it.
    const qint64 counterpart = addLine(1, 2, 2, 10, march);
    const qint64 a310 = addLine(1, 2, 2, 310, march);
    const qint64 b310 = addLine(1, 2, 2, 310, march);   // two in a row: goes alone
    const qint64 kept2 = addLine(1, 2, 1, 310, march);  // another type
    const qint64 kept3 = addLine(1, 2, 2, 310, QDate(2025, 4, 1));
    Q_UNUSED(first310);
    Q_UNUSED(after);
    Q_UNUSED(counterpart);
    Q_UNUSED(a310);
    Q_UNUSED(b310);

    // On branch 1 for 202503 the five removed lines are first310, after, counterpart, a310 and
    // b310. kept1 stays because it is not a 310 line and no 310 line claims it.
    EXPECT_EQ(entries::removeAccount310Lines(company.db(), 1, "202503", ui), 5);
    EXPECT_EQ(rows("Select Autoincremento from Loteictb order by Autoincremento"),
              (QStringList{QString::number(kept1), QString::number(kept2), QString::number(kept3)}));
}

}  // namespace
