// The posting of settlements into day batches of types 7 and 8, and of the
// discount and interest settlements of one history into the same batches.

#include "postings/discount_posting.h"
#include "postings/receivable_posting.h"

#include "posting_fixture.h"

#include <gtest/gtest.h>

namespace {

using postings::RepeatedPosting;

// Each test starts with document 0001 of customer 345 and a bank 2 whose Contabil is 0. settle()
// and discounts() run the two passes over March 2005.
struct SettlementPostingTest : ::testing::Test, PostingFixture {
    SettlementPostingTest()
    {
        addDocument(345, "0001", QDate(2005, 2, 1), 100.0);
        add("Banco", {{"Filial", 1}, {"Cod_Banco", 2}, {"Contabil", 0}});
    }
    // Settlements run through the receivable posting with kind Settlements, and the counterpart
    // defaults to 1201.
    bool settle(qint64 counterpart = 1201, RepeatedPosting repeated = RepeatedPosting::Refuse)
    {
        postings::ReceivablePostingFields f;
        f.destinationBranch = 1;
        f.from = QDate(2005, 3, 1);
        f.to = QDate(2005, 3, 31);
        f.counterpart = counterpart;
        f.kind = postings::ReceivableKind::Settlements;
        ui.expectConfirm("Confirma Gravacao", true);
        postings::ReceivablePosting posting(session, company.db(), ui, today);
        const bool done = posting.run(f, repeated);
        summary = posting.summary().report();
        return done;
    }
    // The discount pass takes the typed account and the history to post, 20 by default. Unlike
    // ReceivablePosting, it is built without a database.
    bool discounts(qint64 account, int history = 20)
    {
        postings::DiscountPostingFields f;
        f.destinationBranch = 1;
        f.from = QDate(2005, 3, 1);
        f.to = QDate(2005, 3, 31);
        f.account = account;
        f.history = history;
        ui.expectConfirm("Confirma Gravacao", true);
        postings::DiscountPosting posting(session, ui, today);
        const bool done = posting.run(f, RepeatedPosting::Refuse);
        summary = posting.summary().report();
        return done;
    }
    bool told(const QString& line) const { return summary.contains(line); }
    QStringList summary;
};

// The payment is on 3 March, but the lines go into the batch of 4 March, the last argument, type
// 7. The customer is credited (1) and 1201 debited (0).
TEST_F(SettlementPostingTest, ASettlementCreditsTheCustomerAndDebitsTheCounterpartOnItsAccountingDay)
{
    addSettlement(345, "0001", QDate(2005, 2, 1), QDate(2005, 3, 3), 100.0, 10, 1, QDate(2005, 3, 4));
    EXPECT_TRUE(settle());
    EXPECT_EQ(lines(), (QStringList{"1|20050304|7|345|1|100|RECEBIMENTO 0001|0001",
                                    "1|20050304|7|1201|0|100|RECEBIMENTO 0001 ACME LTDA|0001"}));
    EXPECT_EQ(headers(), QStringList{"1|20050304|7|2005-03-04|C"});
}

// Four settlements, each left out for another reason, give no line. Three of them are checked in
// the summary, which must hold six lines in all.
TEST_F(SettlementPostingTest, WhatTheSettlementsPassCannotReadIsTold)
{
    // Paid more than 30 days before it is accounted: not read by the pass.
    addSettlement(345, "0001", QDate(2005, 2, 1), QDate(2005, 1, 31), 100.0, 10, 1, QDate(2005, 3, 3));
    // There is no document 0002.
    addSettlement(345, "0002", QDate(2005, 2, 1), QDate(2005, 3, 5), 10.0);                // no such document
    addSettlement(345, "0001", QDate(2005, 2, 1), QDate(2005, 3, 6), 10.0, 99, 1, {}, 2);  // no such history
    addSettlement(345, "0001", QDate(2005, 2, 1), QDate(2005, 3, 7), 10.0, 20, 1, {}, 3);  // interest: not here
    EXPECT_TRUE(settle());
    EXPECT_TRUE(lines().isEmpty());
    EXPECT_TRUE(told("Baixa da duplicata 0001 (cliente/fornecedor 345, 03/03/2005): pagamento em 31/01/2005, mais "
                     "de 30 dias antes da contabilização, não lida"))
        << summary.join('\n').toStdString();
    EXPECT_TRUE(told("Duplicata nao cadastrada:0002"));
    EXPECT_TRUE(told("HISTORICO BAIXA NAO CADASTRADO 0001"));
    EXPECT_EQ(summary.size(), 6) << summary.join('\n').toStdString();
}

// Under variant 102 with no typed counterpart, each settlement's bank gives the counterpart: bank
// 1 gives 1105. Bank 5 does not exist, so the 4 March settlement has only its customer credit and
// is told.
TEST_F(SettlementPostingTest, UnderVariant102TheCounterpartIsTheSettlementsBank)
{
    session.branchVariant = 102;
    addSettlement(345, "0001", QDate(2005, 2, 1), QDate(2005, 3, 3), 60.0, 10, 1);
    addSettlement(345, "0001", QDate(2005, 2, 1), QDate(2005, 3, 4), 40.0, 10, 5, {}, 2);
    EXPECT_TRUE(settle(0));
    EXPECT_EQ(rows("Select Num_Lote, Cod_Reduz, D_C from Loteictb order by Autoincremento"),
              (QStringList{"20050303|345|1", "20050303|1105|0", "20050304|345|1"}));
    EXPECT_TRUE(told("Baixa da duplicata 0001 (cliente/fornecedor 345, 04/03/2005): Banco não cadastrado: 5, sem "
                     "contrapartida"));
}

// discounts(3401) takes only history 20: 3401 is credited and the bank's account debited. With no
// bank (0), or with bank 2 that has no accounting code, only the 3401 line is written. The
// history-10 settlement is not taken.
TEST_F(SettlementPostingTest, InterestOfTheChosenHistoryGoesToTheTypedAccountAgainstTheBank)
{
    addSettlement(345, "0001", QDate(2005, 2, 1), QDate(2005, 3, 5), 100.0);
    addSettlement(345, "0001", QDate(2005, 2, 1), QDate(2005, 3, 5), 12.5, 20, 1, {}, 2);
    addSettlement(345, "0001", QDate(2005, 2, 1), QDate(2005, 3, 6), 3.0, 20, 0, {}, 3);  // no bank
    addSettlement(345, "0001", QDate(2005, 2, 1), QDate(2005, 3, 7), 4.0, 10, 1, {}, 4);  // another history
    addSettlement(345, "0001", QDate(2005, 2, 1), QDate(2005, 3, 8), 5.0, 20, 2, {}, 5);  // bank without account
    EXPECT_TRUE(discounts(3401));
    // The bank line's history joins the customer's name straight after the document number, with
    // no space, and the document column stays empty.
    EXPECT_EQ(lines(), (QStringList{"1|20050305|7|3401|1|12.5|JUROS RECEBIDOS 0001|",
                                    "1|20050305|7|1105|0|12.5|JUROS RECEBIDOS 0001ACME LTDA|",
                                    "1|20050306|7|3401|1|3|JUROS RECEBIDOS 0001|",
                                    "1|20050308|7|3401|1|5|JUROS RECEBIDOS 0001|"}));
    EXPECT_TRUE(told("Baixa da duplicata 0001 (cliente/fornecedor 345, 08/03/2005): Banco sem codigo contabil: 2"));

    // The settlements pass writes into the same day batch afterwards, and
    // the interest lines there do not count as its own posted before.
    EXPECT_TRUE(settle());
    EXPECT_EQ(rows("Select count(*) from Loteictb where Num_Lote = 20050305 and Tipo_Lote = 7"), QStringList{"4"});
    EXPECT_EQ(headers().size(), 4);
}

// With account 0, only the bank's debit half of the interest pair is written.
TEST_F(SettlementPostingTest, WithoutTheTypedAccountOnlyTheBankLineIsWritten)
{
    addSettlement(345, "0001", QDate(2005, 2, 1), QDate(2005, 3, 5), 12.5, 20, 1);
    EXPECT_TRUE(discounts(0));
    EXPECT_EQ(lines(), QStringList{"1|20050305|7|1105|0|12.5|JUROS RECEBIDOS 0001ACME LTDA|"});
}

}  // namespace
