/*
 * Checks that the ledger-inquiry command prints exactly the grid that balances::ledgerRows and
 * monthLedgerRows compute in-process for the same request. It also checks that an unknown account
 * fails with exit 1 and a message. Each test gets a fresh 600-line demo with its balances updated
 * for the year. run fixes company 1 and branch 1, and busiestAccount picks the account with the
 * most journal lines, so the grids have many rows.
 */
#include "balances/ledger_inquiry.h"
#include "database/database.h"
#include "support/cli_process.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using testing_support::CliRun;
using testing_support::runCli;

// A demo company with its balances updated, branch 1.
class LedgerInquiryCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(runCli({"--home", home_.path(), "demo", "--lines", "600"}).exitCode, 0);
        const CliRun update = run({"--yes", "balances", "update", "--from", "01/2025", "--to", "12/2025"});
        ASSERT_EQ(update.exitCode, 0) << update.err.toStdString();
    }

    CliRun run(const QStringList& arguments)
    {
        return runCli(QStringList{"--home", home_.path(), "--company", "1", "--branch", "1"} + arguments);
    }

    // The busiest account of the branch.
    QString busiestAccount()
    {
        const CliRun r = run({"sql", "Select Cod_Reduz, count(*) as n from Loteictb where Filial = 1 and "
                                     "Cod_Reduz <> 0 group by Cod_Reduz order by n desc"});
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        // The first line is the heading, so value(1) is the busiest row and section 0 its
        // Cod_Reduz. An empty answer gives an empty code, which the test then rejects.
        return r.out.split('\n').value(1).section('|', 0, 0);
    }

    QTemporaryDir home_;
};

// Rebuilds the command's output in memory: the headings joined by | on the first line, then each
// row joined the same way.
QStringList printed(const QStringList& headings, const QList<balances::LedgerRow>& rows)
{
    QStringList lines{headings.join('|')};
    for (const balances::LedgerRow& row : rows)
        lines << row.join('|');
    return lines;
}

TEST_F(LedgerInquiryCommand, PrintsEveryCellOfEitherGridForTheSessionBranch)
{
    const QString account = busiestAccount();
    ASSERT_FALSE(account.isEmpty());
    const QStringList period{"--account", account, "--from", "10/03/2025", "--to", "30/06/2025"};
    const CliRun statement = run(QStringList{"ledger-inquiry"} + period + QStringList{"--daily", "--business", "1"});
    const CliRun month = run(QStringList{"ledger-inquiry"} + period + QStringList{"--month-view"});
    ASSERT_EQ(statement.exitCode, 0) << statement.err.toStdString();
    ASSERT_EQ(month.exitCode, 0) << month.err.toStdString();

    auto company = db::Database::openCompany(home_.filePath("Empresas/Emp001"));
    // The request repeats the daily run: branch 1, the chosen account, the same period and
    // business 1.
    balances::LedgerRequest request{1, account.toLongLong(), QDate(2025, 3, 10), QDate(2025, 6, 30), 1, false, true};
    const QStringList expected = printed(balances::ledgerHeadings(), balances::ledgerRows(*company, request));
    EXPECT_GT(expected.size(), 5);  // a busy account: lines and subtotal rows
    EXPECT_EQ(statement.out.split('\n', Qt::SkipEmptyParts), expected);
    // The heading ends in two empty cells, so the daily grid has two columns with no heading.
    EXPECT_EQ(expected.first(), "DIA|LOTE|HISTORICO|DEBITO|CREDITO|SALDO||");

    // The month view ran without --business, which the request matches by setting business to 0.
    request.business = 0;
    EXPECT_EQ(month.out.split('\n', Qt::SkipEmptyParts),
              printed(balances::monthLedgerHeadings(), balances::monthLedgerRows(*company, request)));
}

TEST_F(LedgerInquiryCommand, AnUnknownAccountEndsWithExitOneAndTheMessage)
{
    // The code is one the demo does not hold. The message goes to standard error, and nothing is
    // printed on standard output.
    const CliRun r = run({"ledger-inquiry", "--account", "999998", "--from", "01/03/2025", "--to", "31/03/2025"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("Codigo Da Conta Nao Cadastrada")) << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
}

}  // namespace
