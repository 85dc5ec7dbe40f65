/*
 * Tests ContractAccountGeneration, which creates six accounts for each contract customer of branch
 * 1 and skips accounts that already exist. The codes are the customer code plus 0, 10000, 20000,
 * 30000, 40000 and 60000, and the second to fifth names get a "(-)" prefix. Each classification
 * comes from a 15-digit string split into groups of 2, 3, 3, 3 and 4 digits, with the account code
 * as level 6. The tests cover a second run, existing accounts, codes above 999999, name widths and
 * a busy database.
 */
#include "chart/contract_accounts.h"

#include "database/engine_error.h"
#include "database/query.h"
#include "support/company_session.h"
#include "support/sign_on_fixture.h"
#include "support/test_engine.h"

#include <gtest/gtest.h>

using chart::ContractAccountGeneration;
using chart::ContractAccountsParameters;

namespace {

struct GenerationFixture : testing_support::CompanySession {
    void addCustomer(int branch, int code, const QString& name)
    {
        testing_support::addRow(company.db(), "Clifor", {{"Filial", branch}, {"Cod_Clifor", code}, {"Nome", name}});
    }

    void addAccount(int branch, int code, const QString& name)
    {
        testing_support::addRow(company.db(), "Contas", {{"Filial", branch}, {"Cod_Reduz", code}, {"Nome", name}});
    }

    // "code name levels1-6 flags" of each account of a branch, in code order.
    QStringList accounts(int branch)
    {
        // Each row reads "code name n1.n2.n3.n4.n5.n6 flags". Empty fields leave bare dots, as in
        // "..... ".
        db::Query q(company.db(), "Select * from Contas where Filial = :F order by Cod_Reduz");
        q.bind("F", branch);
        q.open();
        QStringList rows;
        for (; !q.eof(); q.next())
            rows << QStringLiteral("%1 %2 %3.%4.%5.%6.%7.%8 %9")
                        .arg(q.asString("Cod_Reduz"), q.asString("Nome"), q.asString("Nivel1"), q.asString("Nivel2"),
                             q.asString("Nivel3"), q.asString("Nivel4"), q.asString("Nivel5"), q.asString("Nivel6"),
                             q.asString("Balancete") + q.asString("SaiBalanco") + q.asString("SaiDemo"));
        return rows;
    }
};

TEST(ContractAccounts, CreatesTheSixAccountsOfEachContractCustomerOnce)
{
    GenerationFixture f;
    f.addCustomer(1, 900001, "ACME LTDA");
    // Customer 900001 is taken, while 899999 and 950000 fall outside the range; 900002 is in
    // branch 2.
    f.addCustomer(1, 899999, "Fora da faixa");
    f.addCustomer(1, 950000, "Fora da faixa");
    f.addCustomer(2, 900002, "Outra filial");

    ContractAccountsParameters parameters;
    // "011020030040005" splits into 01.102.003.004.0005. Entries 1 to 4 are left empty and produce
    // 01.001.001.001.0001.
    parameters.classifications[0] = "011020030040005";
    parameters.classifications[5] = "039998997996999";
    ContractAccountGeneration generation(f.session, f.ui);
    QList<std::pair<int, int>> progress;
    // The observer receives (position, total); with one customer it goes from (0, 1) to (1, 1).
    generation.setProgressObserver([&](int position, int total) { progress.append({position, total}); });

    ASSERT_TRUE(generation.run(parameters));
    EXPECT_EQ(generation.customers(), 1);
    EXPECT_EQ(generation.accountsCreated(), 6);
    EXPECT_EQ(f.accounts(1), (QStringList{
                                 "900001 ACME LTDA 01.102.003.004.0005.900001 SSS",
                                 "910001 (-)ACME LTDA 01.001.001.001.0001.910001 SSS",
                                 "920001 (-)ACME LTDA 01.001.001.001.0001.920001 SSS",
                                 "930001 (-)ACME LTDA 01.001.001.001.0001.930001 SSS",
                                 "940001 (-)ACME LTDA 01.001.001.001.0001.940001 SSS",
                                 "960001 ACME LTDA 03.999.899.799.6999.960001 SSS",
                             }));
    EXPECT_TRUE(f.accounts(2).isEmpty());
    EXPECT_EQ(progress.first(), std::make_pair(0, 1));
    EXPECT_EQ(progress.last(), std::make_pair(1, 1));

    ContractAccountGeneration again(f.session, f.ui);
    ASSERT_TRUE(again.run(parameters));
    // The second run finds all six accounts present and creates none.
    EXPECT_EQ(again.accountsCreated(), 0);
    EXPECT_EQ(f.accounts(1).size(), 6);
}

TEST(ContractAccounts, ExistingAccountsAreNotChanged)
{
    GenerationFixture f;
    f.addCustomer(1, 900010, "BETA");
    // 920010 is the third account of customer 900010 and already exists, so only the other five
    // are created. The existing row keeps its name and its empty levels and flags.
    f.addAccount(1, 920010, "Conta existente");
    ContractAccountGeneration generation(f.session, f.ui);
    generation.run(ContractAccountsParameters{});
    EXPECT_EQ(generation.accountsCreated(), 5);
    EXPECT_TRUE(f.accounts(1).contains("920010 Conta existente ..... "));
}

TEST(ContractAccounts, AnAccountBeyondSixDigitsIsNotCreatedAndTheUserIsTold)
{
    GenerationFixture f;
    // The codes would be 945000, 955000, 965000, 975000, 985000 and 1005000. The last exceeds six
    // digits and is skipped, and the user is told.
    f.addCustomer(1, 945000, "GAMA");
    ContractAccountGeneration generation(f.session, f.ui);
    generation.run(ContractAccountsParameters{});
    EXPECT_EQ(generation.accountsCreated(), 5);
    EXPECT_EQ(generation.accountsTooLarge(), 1);
    EXPECT_TRUE(f.ui.hasMessageContaining("999999"));
    for (const QString& row : f.accounts(1))
        EXPECT_LE(row.section(' ', 0, 0).toInt(), 999999);
}

TEST(ContractAccounts, NamesAreCutToTheAccountNameWidth)
{
    GenerationFixture f;
    f.addCustomer(1, 900020, QString(40, 'X'));
    ContractAccountGeneration generation(f.session, f.ui);
    generation.run(ContractAccountsParameters{});
    const QStringList rows = f.accounts(1);
    // A 40-character name is cut to 35. With the "(-)" prefix, 32 characters of the name are left.
    EXPECT_EQ(rows[0].section(' ', 1, 1), QString(35, 'X'));
    EXPECT_EQ(rows[1].section(' ', 1, 1), "(-)" + QString(32, 'X'));
}

TEST(ContractAccounts, ADatabaseKeptBusyElsewhereStopsTheRunOnceAndARunAgainFinishes)
{
    if (testing_support::testsRunOnServer())
        GTEST_SKIP() << "SQLite's whole-database write lock: on the server another session's open transaction "
                        "does not hold back writes of other rows";
    GenerationFixture f;
    f.addCustomer(1, 900001, "ACME");
    f.addCustomer(1, 900002, "BETA");
    f.addCustomer(1, 900003, "GAMA");
    f.company.db().setRetryPolicy({.firstPauseMs = 10, .longestPauseMs = 50, .boundMs = 200});
    {
        auto otherDb = f.company.openAnotherSession();
        db::Transaction held(*otherDb);
        ContractAccountGeneration generation(f.session, f.ui);
        ASSERT_TRUE(generation.run(ContractAccountsParameters{}));
        EXPECT_EQ(generation.accountsCreated(), 0);
        // All three customers are counted as left undone, and nothing was created.
        EXPECT_EQ(generation.customersLeftUndone(), 3);
        ASSERT_EQ(f.ui.messages().size(), 1u) << f.ui.messageTexts().join(" / ").toStdString();
        EXPECT_EQ(f.ui.messages()[0].text, db::engine_text::databaseBusy(f.company.db().filePath(), "0,2 s") +
                                               QChar(13) + "Processamento interrompido.");
    }
    EXPECT_TRUE(f.accounts(1).isEmpty());

    ContractAccountGeneration again(f.session, f.ui);
    ASSERT_TRUE(again.run(ContractAccountsParameters{}));
    // The second run creates all 18 accounts: three customers with six each.
    EXPECT_EQ(again.accountsCreated(), 18);
    EXPECT_EQ(again.customersLeftUndone(), 0);
}

}  // namespace
