// export and import from the command line, on a small demo installation:
// the whole company's file, a branch moved into the demo's empty branch 9,
// and a file with one bad date refused.

#include "common/cp1252.h"
#include "export/record_layouts.h"
#include "support/cli_process.h"
#include "support/demo_installation_suite.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using testing_support::CliRun;

class ExportCommands : public testing_support::DemoInstallationSuite<ExportCommands> {
public:
    static constexpr int demoLines = 400;
    static QProcessEnvironment environment() { return {}; }

protected:
    static CliRun cli(const QStringList& arguments)
    {
        // A function password reaches the child process through its environment, not its
        // arguments.
        QProcessEnvironment passwords;
        passwords.insert(QStringLiteral("CONTABIL_SENHA_FUNCAO_111"), QStringLiteral("LANC"));
        // Every command runs against the suite's home with company 1, before the command's own
        // arguments.
        return testing_support::runCli(QStringList{"--home", home(), "--company", "1"} + arguments, passwords);
    }
    static QList<QByteArray> fileLines(const QString& folder)
    {
        QFile file(QDir(folder).filePath(exporting::exportFileName));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        // Splitting on newline leaves an empty last element after the final one, which is dropped.
        // Each line keeps its trailing carriage return.
        QList<QByteArray> lines = file.readAll().split('\n');
        lines.removeLast();
        return lines;
    }
    static QString count(const QString& statement)
    {
        const CliRun r = cli({"sql", statement});
        // The value is read from the second line of the sql command's output.
        return r.out.split('\n').value(1).trimmed();
    }
    QString folder(const QString& name)
    {
        // mkpath leaves an existing folder alone, so asking for the same name twice gives the same
        // path.
        QDir(out_.path()).mkpath(name);
        return out_.filePath(name);
    }

    QTemporaryDir out_;
};

TEST_F(ExportCommands, TheWholeCompanyStartsWithTheLayoutBlockAndHoldsEveryEntryLine)
{
    const CliRun r = cli({"export", "--dir", folder("todas")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QList<QByteArray> lines = fileLines(folder("todas"));
    // The first 30 lines are the layout block, so a file with records has more.
    ASSERT_GT(lines.size(), 30);
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(lines[i], toCp1252(exporting::layoutBlockLines()[i]) + '\r') << i;
    qsizetype entries = 0;
    for (const QByteArray& line : lines)
        entries += line.startsWith("MV|") ? 1 : 0;
    EXPECT_EQ(QString::number(entries), count("Select count(*) from Loteictb"));
    EXPECT_TRUE(r.out.contains(QStringLiteral("MV: %1").arg(entries)));
}

TEST_F(ExportCommands, ABranchMovedIntoTheEmptyBranchGivesTheSameRecords)
{
    ASSERT_EQ(count("Select count(*) from Loteictb where Filial = 9"), "0");
    CliRun r = cli({"--branch", "1", "export", "--dir", folder("filial1")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QString file = QDir(folder("filial1")).filePath(exporting::exportFileName);
    // A dry run reads the file but leaves branch 9 empty.
    r = cli({"--branch", "9", "import", file, "--dry-run"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(count("Select count(*) from Loteictb where Filial = 9"), "0");
    r = cli({"--branch", "9", "import", file});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    r = cli({"--branch", "9", "export", "--dir", folder("filial9")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();

    const QList<QByteArray> original = fileLines(folder("filial1"));
    const QList<QByteArray> copy = fileLines(folder("filial9"));
    ASSERT_EQ(copy.size(), original.size());
    int entries = 0;
    // Past the layout block, the files must match line by line. The only exception is field 3 of
    // MV lines, taken from the copy before comparing.
    for (qsizetype i = 30; i < copy.size(); ++i) {
        QList<QByteArray> a = original[i].split('|');
        QList<QByteArray> b = copy[i].split('|');
        if (a[0] == "MV") {
            a[3] = b[3];
            ++entries;
        }
        EXPECT_EQ(a, b) << original[i].constData();
    }
    EXPECT_GT(entries, 0);
}

TEST_F(ExportCommands, AFileWithOneBadDateIsRefusedWithItsLineAndChangesNothing)
{
    // Only the batches and entries sections are exported.
    CliRun r = cli({"--branch", "2", "export", "--dir", folder("filial2"), "--sections", "batches,entries"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    QList<QByteArray> lines = fileLines(folder("filial2"));
    // middle is halfway through the records after the layout block; with 130 lines it is 30 + 50 =
    // 80.
    const qsizetype middle = 30 + (lines.size() - 30) / 2;
    // The first dd/mm/yyyy date on that line becomes the impossible 31/02/2025.
    lines[middle].replace(
        QRegularExpression("\\d\\d/\\d\\d/\\d{4}").match(QString::fromLatin1(lines[middle])).captured().toLatin1(),
        "31/02/2025");
    QFile bad(out_.filePath("ruim.txt"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // Lines still end in a carriage return, so joining with newlines restores the CRLF endings.
    bad.write(lines.join('\n') + '\n');
    bad.close();

    const QString before = count("Select count(*) from Loteictb where Filial = 9");
    r = cli({"--branch", "9", "import", bad.fileName()});
    EXPECT_EQ(r.exitCode, 1);
    // The error names the line counted from 1, which is middle + 1.
    EXPECT_TRUE(r.err.contains(QStringLiteral("Linha %1, campo ").arg(middle + 1))) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("data inválida \"31/02/2025\""))) << r.err.toStdString();
    // The whole file is refused, so branch 9's count is unchanged.
    EXPECT_EQ(count("Select count(*) from Loteictb where Filial = 9"), before);
}

TEST_F(ExportCommands, ImportNeedsItsFileAndBranch)
{
    // Exit code 2 marks a command missing its branch, file or folder, or given a section name it
    // does not accept.
    EXPECT_EQ(cli({"import", "x.txt"}).exitCode, 2);
    EXPECT_EQ(cli({"--branch", "9", "import"}).exitCode, 2);
    EXPECT_EQ(cli({"export"}).exitCode, 2);
    EXPECT_EQ(cli({"export", "--dir", folder("x"), "--sections", "contas"}).exitCode, 2);
}

}  // namespace
