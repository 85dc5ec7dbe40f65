/*
 * Runs the command-line program against one demo installation and checks the trial balance reports
 * it writes. The suite setup updates the balances of every month of 2025 once, and every test then
 * only reads that data. Each run goes through cli, which fixes the home, company 1 and branch 1.
 * The first test checks the fixed-column text report against Loteictb lines and Slcon balances,
 * both read with the sql command. The other tests check PDF output and the refusal of bad
 * arguments.
 */
#include "common/money.h"
#include "support/cli_process.h"
#include "support/demo_installation_suite.h"

#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using testing_support::CliRun;

// One demo installation with the balances of 2025 updated; the reports only
// read it.
class TrialBalanceCommands : public testing_support::DemoInstallationSuite<TrialBalanceCommands> {
public:
    static constexpr int demoLines = 1500;
    static QProcessEnvironment environment() { return {}; }

    // Runs once for the suite, after the base has built the installation; the update fills the
    // Slcon rows of 12/2025 that the first test compares with, and a failed update stops the
    // setup.
    static void SetUpTestSuite()
    {
        DemoInstallationSuite::SetUpTestSuite();
        const CliRun update = cli({"--yes", "balances", "update", "--from", "01/2025", "--to", "12/2025"});
        ASSERT_EQ(update.exitCode, 0) << update.err.toStdString();
    }

protected:
    // The company and branch options come before the command, so the sql filters in the tests use
    // Filial = 1 to match them.
    static CliRun cli(const QStringList& arguments)
    {
        return testing_support::runCli(QStringList{"--home", home(), "--company", "1", "--branch", "1"} + arguments);
    }

    // The rows of a query of the sql command, each its fields.
    static QList<QStringList> sqlRows(const QString& statement)
    {
        const CliRun r = cli({"sql", statement});
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        QList<QStringList> rows;
        const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // The loop starts at 1, so the first non-empty output line is never taken as a row; a
        // failed command records a failure and gives no rows.
        for (qsizetype i = 1; i < lines.size(); ++i)
            rows << lines[i].split(QLatin1Char('|'));
        return rows;
    }

    QString output(const QString& name) const { return out_.filePath(name); }

    static QByteArray read(const QString& path)
    {
        QFile file(path);
        // A file that cannot be opened reads as empty, so the checks on its content fail instead
        // of stopping the test.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir out_;
};

Money amountAt(const QByteArray& line, int column)
{
    // Columns are 1-based, as in the report layout: column 73 reads the 17 characters from index
    // 72. An unparsable field records a failure and counts as zero.
    const std::optional<Money> amount = Money::parse(QString::fromLatin1(line.mid(column - 1, 17)).trimmed());
    EXPECT_TRUE(amount.has_value()) << line.constData();
    return amount.value_or(Money());
}

// The balance of a line's end columns, debits positive.
Money signedEnd(const QByteArray& line)
{
    const Money amount = amountAt(line, 111);
    // Index 128 is column 129, the mark just after the 17-character end amount; "C" negates it so
    // it compares with Slcon's debit minus credit.
    return line.mid(128, 1) == "C" ? -amount : amount;
}

TEST_F(TrialBalanceCommands, YearWithPreviousBalanceBalancesAndAgreesWithTheBalancesAndTheLines)
{
    const CliRun r = cli({"report", "trial-balance", "--from", "01/2025", "--to", "12/2025", "--title", "BALANCETE",
                          "--previous-balance", "--balancete-n", "--output", output("tb.txt")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();

    // Each account's movements of the year and its Slcon balance of 12/2025.
    QHash<qint64, std::pair<Money, Money>> moved;
    for (const QStringList& row : sqlRows("Select Cod_Reduz, D_C, Vlr_Contab from Loteictb where Filial = 1 and "
                                          "Ano_Mes >= '202501' and Ano_Mes <= '202512'")) {
        // D_C "0" adds to the debits (first), any other value to the credits (second).
        auto& sums = moved[row[0].toLongLong()];
        (row[1] == "0" ? sums.first : sums.second) += Money::fromDouble(row[2].toDouble());
    }
    QHash<qint64, Money> balance;
    for (const QStringList& row :
         sqlRows("Select Cod_Reduz, Sld_DebVlr, Sld_CreVlr from Slcon where Filial = 1 and Ano_Mes = '202512'"))
        balance[row[0].toLongLong()] += Money::fromDouble(row[1].toDouble()) - Money::fromDouble(row[2].toDouble());

    int accounts = 0;
    bool sawTotal = false;
    for (QByteArray line : read(output("tb.txt")).split('\n')) {
        // Removes the CR of each CRLF line; only full 132-character lines are checked.
        line.chop(1);  // CR
        if (line.size() != 132)
            continue;
        if (line.mid(16, 11) == "TOTAL GERAL") {
            sawTotal = true;
            EXPECT_GT(amountAt(line, 73), Money());
            // The grand total must be positive, with equal debits (column 73) and credits (column
            // 92).
            EXPECT_EQ(amountAt(line, 73), amountAt(line, 92)) << line.constData();
            continue;
        }
        bool isCode = false;
        // Account lines have a six-digit code at column 9 followed by two blanks; group, heading
        // and total lines fail one of these tests.
        const qint64 code = line.mid(8, 6).toLongLong(&isCode);
        if (!isCode || line.mid(14, 2) != "  ")
            continue;
        ++accounts;
        // An account without lines in the year gets a zero pair from value(), so it must print
        // 0,00 on both sides.
        EXPECT_EQ(amountAt(line, 73), moved.value(code).first) << code;
        EXPECT_EQ(amountAt(line, 92), moved.value(code).second) << code;
        EXPECT_EQ(signedEnd(line), balance.value(code)) << code;
    }
    EXPECT_TRUE(sawTotal);
    // Proves that the layout offsets matched real account lines.
    EXPECT_GT(accounts, 10);
}

TEST_F(TrialBalanceCommands, EachTrialBalanceRendersToAPdfInGraphicMode)
{
    for (const QStringList& report :
         {QStringList{"trial-balance", "--title", "BALANCETE"}, QStringList{"trial-balance-2", "--title", "B2"},
          QStringList{"trial-balance-3", "--title", "B3"}, QStringList{"trial-balance-12"}}) {
        const QString pdf = output(report.first() + ".pdf");
        const CliRun r = cli(QStringList{"report"} + report +
                             QStringList{"--from", "01/2025", "--to", "12/2025", "--mode", "graphic", "--output", pdf});
        ASSERT_EQ(r.exitCode, 0) << report.first().toStdString() << r.err.toStdString();
        // Every PDF file starts with "%PDF".
        EXPECT_TRUE(read(pdf).startsWith("%PDF")) << report.first().toStdString();
    }
}

TEST_F(TrialBalanceCommands, RefusesAnUnknownOptionAndAnEmptyTitle)
{
    // trial-balance-12 takes no --title and stops on it with a nonzero exit; the plain
    // trial-balance without a title refuses with exit code 1.
    CliRun r = cli({"report", "trial-balance-12", "--title", "X", "--output", output("x.txt")});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_TRUE(r.err.contains("Argumento desconhecido para report trial-balance-12: --title")) << r.err.toStdString();
    r = cli({"report", "trial-balance", "--from", "01/2025", "--to", "01/2025", "--output", output("x.txt")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("Titulo do Relatorio tem que ser valido")) << r.err.toStdString();
}

}  // namespace
