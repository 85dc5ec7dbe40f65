// The posting of receivables and payables documents into day batches: the
// lines of each document with their accounts, sides, amounts, histories and
// documents, the options of the window, the accounts created on the fly,
// and what is left out and told.

#include "postings/receivable_posting.h"

#include "posting_fixture.h"

#include <gtest/gtest.h>

namespace {

using postings::ReceivableKind;
using postings::ReceivablePosting;
using postings::ReceivablePostingFields;
using postings::RepeatedPosting;
using postings::SideFilter;

// Fixture for these tests: feb() builds the fields, post() runs one posting and confirms it, and
// the summary it left is kept in summary for the checks.
struct ReceivablePostingTest : ::testing::Test, PostingFixture {
    // Fields for February 2005 on destination branch 1. The counterpart defaults to 1201; feb(0)
    // types no counterpart, so the document's own one, if any, is used.
    ReceivablePostingFields feb(qint64 counterpart = 1201)
    {
        ReceivablePostingFields f;
        f.destinationBranch = 1;
        f.from = QDate(2005, 2, 1);
        f.to = QDate(2005, 2, 28);
        f.counterpart = counterpart;
        return f;
    }
    // A yes to "Confirma Gravacao" is queued before the run so that it goes on to write. The
    // summary report is copied even when run returns false, and the repeated-posting test reads it
    // after such a refused run.
    bool post(const ReceivablePostingFields& fields, RepeatedPosting repeated = RepeatedPosting::Refuse)
    {
        ui.expectConfirm("Confirma Gravacao", true);
        ReceivablePosting posting(session, company.db(), ui, today);
        const bool done = posting.run(fields, repeated);
        summary = posting.summary().report();
        return done;
    }
    QStringList summary;
};

// Table-driven. Each case empties Loteictb and Lotectb first, so lines left by an earlier case
// cannot count as a day already posted. It then compares the lines written and the one header of
// batch 20050210, type 4.
TEST_F(ReceivablePostingTest, EachOptionWritesTheLinesOfTheExampleDocument)
{
    addDocument(345, "0001", QDate(2005, 2, 10), 100.0);
    // Debit on the customer's account 345 (D_C 0) and credit on the counterpart 1201 (D_C 1), both
    // 100 in batch 20050210. Only the credit's history adds the customer's name.
    const QString debit = "1|20050210|4|345|0|100|VENDA 0001|0001";
    const QString credit = "1|20050210|4|1201|1|100|VENDA 0001 ACME LTDA|0001";
    struct Case {
        const char* name;
        std::function<void(ReceivablePostingFields&)> set;
        QStringList expected;
    };
    const std::vector<Case> cases{
        {"both sides", [](auto&) {}, {debit, credit}},
        {"Tipo Credito", [](auto& f) { f.sides = SideFilter::CreditOnly; }, {credit}},
        {"Tipo Debito", [](auto& f) { f.sides = SideFilter::DebitOnly; }, {debit}},
        {"counterpart only", [](auto& f) { f.counterpartOnly = true; }, {credit}},
        {"no counterpart and none on the document", [](auto& f) { f.counterpart = 0; }, {debit}},
    };
    for (const Case& c : cases) {
        exec("Delete from Loteictb");
        exec("Delete from Lotectb");
        ReceivablePostingFields f = feb();
        // Each case changes only its own option on fresh February fields.
        c.set(f);
        EXPECT_TRUE(post(f)) << c.name;
        EXPECT_EQ(lines(), c.expected) << c.name;
        // The batch header is written in every case, including those where only one side of the
        // pair is.
        EXPECT_EQ(headers(), QStringList{"1|20050210|4|2005-02-10|C"}) << c.name;
    }
    // The unbalanced one is told.
    EXPECT_TRUE(summary.contains("Lote 20050210 tipo 4 filial 1: débitos 100,00, créditos 0,00"))
        << summary.join('\n').toStdString();
}

// With Payables the sides swap and the batch type is 6. feb(0) types no counterpart, so the
// document's Cod_Contab 1201 supplies it.
TEST_F(ReceivablePostingTest, PayablesCreditTheSupplierInBatchesOfType6AndTheDocumentsOwnCounterpartServes)
{
    addDocument(345, "NF9", QDate(2005, 2, 11), 250.5, {{"Cod_Contab", 1201}}, "1");
    EXPECT_TRUE(post([&] {
        auto f = feb(0);
        f.module = postings::ModuleSide::Payables;
        return f;
    }()));
    // The supplier's 345 is credited (1) and 1201 debited (0), and the amount keeps its fraction,
    // 250.5.
    EXPECT_EQ(lines(), (QStringList{"1|20050211|6|345|1|250.5|VENDA NF9|NF9",
                                    "1|20050211|6|1201|0|250.5|VENDA NF9 ACME LTDA|NF9"}));
}

// AV1 falls due on its issue day with Tipo_Vcto "A" and is left out until cashDocuments is set.
// CT1 names contracting party 346, whose account takes the customer line in place of 345.
TEST_F(ReceivablePostingTest, CashDocumentsOnlyWithGravarAvistaAndTheContractingPartyIsCharged)
{
    addDocument(345, "AV1", QDate(2005, 2, 3), 10.0, {{"Data_Ven", QDate(2005, 2, 3)}, {"Tipo_Vcto", "A"}});
    addDocument(345, "CT1", QDate(2005, 2, 3), 20.0, {{"Contratant", 346}});
    EXPECT_TRUE(post(feb()));
    // Only CT1's customer line is written, and it is on 346, not on the document's 345.
    EXPECT_EQ(rows("Select Cod_Reduz, Documento from Loteictb where D_C = 0"), QStringList{"346|CT1"});
    // Account 346 was missing: created, named after the contracting party.
    EXPECT_EQ(rows("Select Nome, Nivel1, Nivel5, Balancete from Contas where Cod_Reduz = 346"),
              QStringList{"BETA COMERCIO|00|0000|N"});

    // Only the lines are deleted, and the next run with the default Refuse still writes day
    // 20050203. Account 346 already exists from the first run.
    exec("Delete from Loteictb");
    auto f = feb();
    f.cashDocuments = true;
    EXPECT_TRUE(post(f));
    // With cashDocuments set, AV1 is posted too, on the document's own customer 345.
    EXPECT_EQ(rows("Select Cod_Reduz, Documento from Loteictb where D_C = 0"), (QStringList{"345|AV1", "346|CT1"}));
}

// Customer 347 has an empty name, so its account cannot be created: C1 is left out and told.
// Account 346 is created on the fly from the seven typed levels.
TEST_F(ReceivablePostingTest, AccountsAreCreatedWithTheClassificationAndCustomersWithoutANameAreTold)
{
    add("Clifor", {{"Filial", 1}, {"Cod_Clifor", 347}, {"Nome", ""}});
    addDocument(346, "B1", QDate(2005, 2, 4), 30.0);
    addDocument(347, "C1", QDate(2005, 2, 4), 40.0);
    auto f = feb();
    f.levels = QStringList{"01", "002", "003", "004", "0005", "000006", "000007"};
    EXPECT_TRUE(post(f));
    // Only 346 is created. It gets Nivel1 to Nivel5 from the typed levels, while Nivel6 stays
    // empty.
    EXPECT_EQ(rows("Select Cod_Reduz, Nome, Nivel1, Nivel2, Nivel3, Nivel4, Nivel5, Nivel6 from Contas where "
                   "Cod_Reduz in (346, 347)"),
              QStringList{"346|BETA COMERCIO|01|002|003|004|0005|"});
    EXPECT_EQ(rows("Select Documento from Loteictb where D_C = 0"), QStringList{"B1"});
    EXPECT_TRUE(summary.contains("Duplicata C1 (cliente/fornecedor 347, 04/02/2005): Cliente/fornecedor sem nome "
                                 "para criar a conta 347"))
        << summary.join('\n').toStdString();

    // "Gravar Todas as Contas" with "Alterar contas existentes" rewrites
    // every account of the range with all seven levels.
    exec("Delete from Loteictb");
    f.createAccounts = true;
    f.updateAccounts = true;
    f.customerFrom = 345;
    f.customerTo = 346;
    EXPECT_TRUE(post(f, RepeatedPosting::Append));
    // Both accounts of the range now carry Nivel6 and Nivel7, including 345, which existed before.
    // SaiBalanco and SaiDemo come out as N.
    EXPECT_EQ(rows("Select Cod_Reduz, Nome, Nivel6, Nivel7, SaiBalanco, SaiDemo from Contas where Cod_Reduz in "
                   "(345, 346) order by Cod_Reduz"),
              (QStringList{"345|ACME LTDA|000006|000007|N|N", "346|BETA COMERCIO|000006|000007|N|N"}));
}

// Five documents, each kept out of the books for a different reason. Three of the reasons are
// checked in the summary, and the summary must hold exactly three other lines.
TEST_F(ReceivablePostingTest, WhatCannotBePostedIsToldAndADayWithoutDocumentsHasNoBatch)
{
    addDocument(345, "T9", QDate(2005, 2, 5), 10.0, {{"TDoc_Cod", 9}});     // unknown type
    addDocument(345, "T3", QDate(2005, 2, 5), 10.0, {{"TDoc_Cod", 3}});     // a type not posted
    addDocument(345, "Z0", QDate(2005, 2, 5), 0.0);                         // nothing to post
    addDocument(345, "OK", QDate(2005, 2, 6), 5.0, {{"Cod_Contab", 999}});  // counterpart missing
    addDocument(900, "FORA", QDate(2005, 2, 6), 5.0);                       // outside the code range
    auto f = feb(0);
    // customerTo 899 puts customer 900, and so FORA, outside the code range.
    f.customerTo = 899;
    EXPECT_TRUE(post(f));
    // No line and no header at all: a day whose documents are all left out gets no batch.
    EXPECT_TRUE(lines().isEmpty());
    EXPECT_TRUE(headers().isEmpty());
    const QStringList expected{
        "Duplicata T9 (cliente/fornecedor 345, 05/02/2005): tipo de documento nao cadastrado: 9",
        "Duplicata Z0 (cliente/fornecedor 345, 05/02/2005): Valor zerado ou negativo",
        "Duplicata OK (cliente/fornecedor 345, 06/02/2005): Conta 999 nao cadastrada na filial 1"};
    for (const QString& line : expected)
        EXPECT_TRUE(summary.contains(line)) << line.toStdString() << "\n" << summary.join('\n').toStdString();
    // The summary must hold exactly three lines besides the three told, so any further complaint
    // fails here.
    EXPECT_EQ(summary.size(), 3 + static_cast<int>(expected.size())) << summary.join('\n').toStdString();
}

// A typed counterpart absent from the destination branch stops the run. It returns false, shows
// the account and branch in a message, and writes no line.
TEST_F(ReceivablePostingTest, ATypedCounterpartMissingFromTheBranchRefusesTheRun)
{
    addDocument(345, "0001", QDate(2005, 2, 10), 100.0);
    EXPECT_FALSE(post(feb(4444)));
    EXPECT_EQ(ui.lastMessage().text, "Codigo da conta nao cadastrada: 4444 (filial 1)");
    EXPECT_TRUE(lines().isEmpty());
}

TEST_F(ReceivablePostingTest, ASecondRunAsksAndByDefaultLeavesTheDaysPostedAlone)
{
    addDocument(345, "0001", QDate(2005, 2, 10), 100.0);
    addDocument(345, "0002", QDate(2005, 2, 11), 50.0);
    // The first run posts days 10 and 11, two lines each.
    EXPECT_TRUE(post(feb()));
    addDocument(345, "0003", QDate(2005, 2, 12), 70.0);

    // No: the two days posted stay as they were, the new one is written.
    ui.expectConfirm("Confirma Gravacao", true);
    ui.expectConfirm("Os lançamentos de 10/02/2005 já foram gravados no lote 20050210 (tipo 4, filial 1)", false);
    ReceivablePosting asked(session, company.db(), ui, today);
    EXPECT_FALSE(asked.run(feb(), RepeatedPosting::Ask));
    // Four lines from the first run plus the two of 0003 on day 12. Both days already posted are
    // counted as left out, though only day 10's question is queued, and run returns false even
    // though a day was written.
    EXPECT_EQ(lines().size(), 6);
    EXPECT_EQ(asked.summary().repeatedDaysLeftOut(), 2);
    EXPECT_EQ(asked.summary().linesWritten(), 2);

    // Refused without asking, as the command line does without --again.
    EXPECT_FALSE(post(feb()));
    EXPECT_EQ(lines().size(), 6);
    EXPECT_TRUE(summary.contains("Dia 11/02/2005: lançamentos já gravados no lote 20050211 (tipo 4, filial 1), não "
                                 "gravados de novo"));

    // Written again on request: the books hold each line twice.
    EXPECT_TRUE(post(feb(), RepeatedPosting::Append));
    EXPECT_EQ(lines().size(), 12);
    EXPECT_EQ(headers().size(), 3);
}

// Declining the first confirmation writes nothing, and confirmed() reports false.
TEST_F(ReceivablePostingTest, NotConfirmedWritesNothing)
{
    addDocument(345, "0001", QDate(2005, 2, 10), 100.0);
    ui.expectConfirm("Confirma Gravacao", false);
    ReceivablePosting posting(session, company.db(), ui, today);
    EXPECT_FALSE(posting.run(feb(), RepeatedPosting::Ask));
    EXPECT_FALSE(posting.confirmed());
    EXPECT_TRUE(lines().isEmpty());
}

// One document from 2002 and one from 2008, with a window spanning both. Account 12 is added to
// branch 1 for the variant 102 run. branchVariant on the session decides which documents are
// posted and on which account.
TEST_F(ReceivablePostingTest, Variant150SkipsDocumentsBefore2008AndVariant102PostsOldOnesOnAccount12)
{
    add("Contas", {{"Filial", 1}, {"Cod_Reduz", 12}, {"Nome", "DUPLICATAS ANTIGAS"}});
    addDocument(345, "V1", QDate(2002, 4, 30), 10.0);
    addDocument(345, "V2", QDate(2008, 2, 1), 20.0);
    auto f = feb();
    f.from = QDate(2002, 4, 30);
    f.to = QDate(2008, 2, 1);
    session.branchVariant = 150;
    EXPECT_TRUE(post(f));
    // Under variant 150 only V2, the one dated 2008, is posted.
    EXPECT_EQ(rows("Select Cod_Reduz, Documento from Loteictb where D_C = 0"), QStringList{"345|V2"});

    exec("Delete from Loteictb");
    session.branchVariant = 102;
    EXPECT_TRUE(post(f, RepeatedPosting::Append));
    // Under variant 102 both are posted: V1 on account 12 in place of its customer's 345, V2 on
    // 345.
    EXPECT_EQ(rows("Select Cod_Reduz, Documento from Loteictb where D_C = 0"), (QStringList{"12|V1", "345|V2"}));
}

// The posting is given another company's database. Its lines go there, on the typed branch 7, and
// the fixture's own company gets none.
TEST_F(ReceivablePostingTest, AnotherCompanyIsWrittenIntoInTheBranchTyped)
{
    testing_support::TempCompany other;
    // Only the counterpart 1201 exists in branch 7 of the other company, so the customer's account
    // 345 is created there, with the customer's name.
    testing_support::addRow(other.db(), "Contas", {{"Filial", 7}, {"Cod_Reduz", 1201}, {"Nome", "RECEITA"}});
    addDocument(345, "0001", QDate(2005, 2, 10), 100.0);
    auto f = feb();
    f.destinationBranch = 7;
    ui.expectConfirm("Confirma Gravacao", true);
    ReceivablePosting posting(session, other.db(), ui, today);
    EXPECT_TRUE(posting.run(f, RepeatedPosting::Refuse));
    EXPECT_TRUE(lines().isEmpty());
    EXPECT_EQ(testing_support::queryRows(other.db(), "Select Filial, Num_Lote, Cod_Reduz, D_C from Loteictb"),
              (QStringList{"7|20050210|345|0", "7|20050210|1201|1"}));
    EXPECT_EQ(testing_support::queryRows(other.db(), "Select Nome from Contas where Filial = 7 and Cod_Reduz = 345"),
              QStringList{"ACME LTDA"});
}

}  // namespace
