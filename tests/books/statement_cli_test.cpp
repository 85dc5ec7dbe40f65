/*
 * Runs the command-line program against a shared demo installation, with 2025 balances updated,
 * and checks the balance sheet and income statement against the database. balancesBy reads the
 * Slcon balances of 12/2025 through the program's sql command and sums them per Contas column.
 * printedLines and figureAt read signed figures at fixed columns of the text reports, so the two
 * sides can be compared. Further tests cover PDF rendering, refusal of a missing observation file
 * or month 13, and a classification command that adds nothing when run twice. That last test adds
 * rows to the shared installation, so it is defined last.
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

// One demo installation with the balances of 2025 updated.
class StatementCommands : public testing_support::DemoInstallationSuite<StatementCommands> {
public:
    static constexpr int demoLines = 1500;
    static QProcessEnvironment environment() { return {}; }

    static void SetUpTestSuite()
    {
        DemoInstallationSuite::SetUpTestSuite();
        // The balance update must happen before any test, because every figure checked comes from
        // Slcon of 202512.
        const CliRun update = cli({"--yes", "balances", "update", "--from", "01/2025", "--to", "12/2025"});
        ASSERT_EQ(update.exitCode, 0) << update.err.toStdString();
    }

protected:
    static CliRun cli(const QStringList& arguments)
    {
        // Every command, whether a report or sql, goes to company 1, branch 1 of the suite's home.
        return testing_support::runCli(QStringList{"--home", home(), "--company", "1", "--branch", "1"} + arguments);
    }

    // The balance (debits less credits) of each account in Slcon of 12/2025,
    // keyed by the `key` column of the query's Contas row.
    static QHash<QString, Money> balancesBy(const QString& key, const QString& where)
    {
        const CliRun r = cli({"sql", QStringLiteral("Select c.%1, s.Sld_DebVlr, s.Sld_CreVlr from Slcon s, Contas c "
                                                    "where s.Filial = 1 and s.Ano_Mes = '202512' and c.Filial = 1 "
                                                    "and c.Cod_Reduz = s.Cod_Reduz%2")
                                         .arg(key, where)});
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        QHash<QString, Money> sums;
        // SkipEmptyParts drops the blank piece left by the trailing newline. The loop starts at 1,
        // skipping the first line as the column header.
        const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QStringList fields = lines[i].split(QLatin1Char('|'));
            // Each row adds its debits minus its credits to its key. For example, rows of 500 D /
            // 200 C and 0 D / 100 C under "01" sum to 200, and a negative sum means credits.
            sums[fields[0]] += Money::fromDouble(fields[1].toDouble()) - Money::fromDouble(fields[2].toDouble());
        }
        return sums;
    }

    QList<QByteArray> printedLines(const QString& name) const
    {
        QFile file(out_.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        QList<QByteArray> lines = file.readAll().split('\n');
        for (QByteArray& line : lines)
            line = line.trimmed().isEmpty() ? QByteArray() : line.left(line.indexOf('\r'));
        return lines;
    }

    QTemporaryDir out_;
};

// The signed figure of "%17.2n" at `column` and its side at `sideColumn`.
Money figureAt(const QByteArray& line, int column, int sideColumn)
{
    // Columns are 1-based, so column 113 reads 17 bytes starting at index 112, the width of a
    // "%17.2n" field.
    const std::optional<Money> amount = Money::parse(QString::fromLatin1(line.mid(column - 1, 17)).trimmed());
    EXPECT_TRUE(amount.has_value()) << line.constData();
    // A "C" at the side column negates the amount, so 250,00 with C gives -250,00, the same sign
    // as debits-less-credits in balancesBy. A figure that fails to parse counts as zero, after the
    // failed EXPECT has been reported.
    return line.mid(sideColumn - 1, 1) == "C" ? -amount.value_or(Money()) : amount.value_or(Money());
}

TEST_F(StatementCommands, TheBalanceSheetsAssetTotalIsTheSumOfTheAssetBalances)
{
    const CliRun r = cli({"report", "balance-sheet", "--month", "12/2025", "--title", "BALANCO", "--accounts",
                          "--output", out_.filePath("bs.txt")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // This is the sum of the balances of every account whose Nivel1 is "01", or a zero Money when
    // there are none.
    const Money assets = balancesBy("Nivel1", "").value("01");
    const CliRun name = cli({"sql", "Select Descric1 from Conniv1 where Filial = 1 and Nivel1 = '01'"});
    const QByteArray assetName = name.out.split(QLatin1Char('\n')).value(1).toUtf8();
    ASSERT_FALSE(assetName.isEmpty());
    int found = 0;
    for (const QByteArray& line : printedLines("bs.txt")) {
        // Matching the name followed by a space excludes longer descriptions that merely start
        // with it; exactly one line may match.
        if (line.startsWith(assetName + ' ')) {
            ++found;
            EXPECT_EQ(figureAt(line, 113, 131), assets) << line.constData();
        }
    }
    EXPECT_EQ(found, 1);
    // Without this check, a zero total on both sides would pass unnoticed.
    EXPECT_NE(assets, Money());
}

TEST_F(StatementCommands, TheIncomeStatementsLastResultLineIsTheNetOfTheAccountsItLists)
{
    const CliRun r = cli({"report", "income-statement", "--month", "12/2025", "--title", "DRE", "--accounts",
                          "--month-movement", "--output", out_.filePath("dre.txt")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Only accounts with SaiDemo 'S' are summed, keyed by reduced code so each printed account
    // finds its own balance.
    const QHash<QString, Money> balances = balancesBy("Cod_Reduz", " and c.SaiDemo = 'S'");
    Money listed;
    int accounts = 0;
    std::optional<Money> lastResultLine;
    for (const QByteArray& line : printedLines("dre.txt")) {
        bool isCode = false;
        const qint64 code = line.mid(45, 6).toLongLong(&isCode);
        // An account line is indented six spaces, has a non-space at index 6, and has a number in
        // bytes 45 to 50. Its figure is at column 54 and its side at column 71.
        if (isCode && line.startsWith("      ") && line.at(6) != ' ') {
            ++accounts;
            const Money figure = figureAt(line, 54, 71);
            EXPECT_EQ(figure, balances.value(QString::number(code))) << line.constData();
            listed += figure;
        } else if (line.startsWith("   ") && line.at(3) != ' ' && line.size() > 90) {
            lastResultLine = figureAt(line, 74, 91);
        }
    }
    EXPECT_GT(accounts, 5);
    ASSERT_TRUE(lastResultLine.has_value());
    // The last result line must equal the signed sum of the account figures listed above it.
    EXPECT_EQ(*lastResultLine, listed);
}

TEST_F(StatementCommands, BothStatementsRenderToAPdfInGraphicMode)
{
    for (const QString& report : {QStringLiteral("balance-sheet"), QStringLiteral("income-statement")}) {
        const QString pdf = out_.filePath(report + ".pdf");
        const CliRun r =
            cli({"report", report, "--month", "12/2025", "--title", "T", "--mode", "graphic", "--output", pdf});
        ASSERT_EQ(r.exitCode, 0) << report.toStdString() << r.err.toStdString();
        QFile file(pdf);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // A PDF file opens with "%PDF", so the first four bytes are enough to tell that graphic
        // mode wrote one.
        EXPECT_TRUE(file.read(4) == "%PDF") << report.toStdString();
    }
}

TEST_F(StatementCommands, AnUnreadableObservationFileOrAMonthThatIsNoMonthPrintsNothing)
{
    const QString path = out_.filePath("none.txt");
    CliRun r = cli({"report", "balance-sheet", "--month", "12/2025", "--observations", out_.filePath("missing.txt"),
                    "--output", path});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_TRUE(r.err.contains("Não foi possível ler o arquivo de observação")) << r.err.toStdString();
    r = cli({"report", "income-statement", "--month", "13/2025", "--output", path});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_TRUE(r.err.contains("is not a valid date")) << r.err.toStdString();
    // This check covers both refused runs, which were both given the same output path.
    EXPECT_FALSE(QFile::exists(path));
}

// Last: it adds the standard rows to the demo.
TEST_F(StatementCommands, TheClassificationCommandRunTwiceAddsNothingTheSecondTime)
{
    CliRun r = cli({"--yes", "dre-classification", "--from-branch", "1"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    r = cli({"--yes", "dre-classification", "--from-branch", "1"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // All three counters of the second run must be zero: statement lines, result accounts and
    // unregistered accounts.
    EXPECT_TRUE(r.out.contains("Linhas do demonstrativo incluídas: 0")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("Contas de resultado incluídas: 0")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("Contas nao cadastradas: 0")) << r.out.toStdString();
}

}  // namespace
