/*
 * Runs the command-line program against one shared demo installation and checks the journal,
 * ledger and cash-book reports it writes. Before any test runs, the suite setup updates the
 * balances of every month of 2025, because the books are printed from those balances. Each test
 * then calls report(), which puts the home, company 1, branch 1 and "report" in front of its own
 * arguments. The files are written into the fixture's temporary directory out_ and read back with
 * read().
 */
#include "support/cli_process.h"
#include "support/demo_installation_suite.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using testing_support::CliRun;

// The books from the command line, on one small demo installation whose
// balances are updated first.
class BookCommands : public testing_support::DemoInstallationSuite<BookCommands> {
public:
    static constexpr int demoLines = 300;
    static QProcessEnvironment environment() { return {}; }

    static void SetUpTestSuite()
    {
        DemoInstallationSuite::SetUpTestSuite();
        // Every report here reads the balances this update writes. A nonzero exit fails the suite
        // setup and shows the program's stderr.
        const CliRun update = testing_support::runCli({"--home", home(), "--company", "1", "--branch", "1", "--yes",
                                                       "balances", "update", "--from", "01/2025", "--to", "12/2025"});
        ASSERT_EQ(update.exitCode, 0) << update.err.toStdString();
    }

protected:
    CliRun report(const QStringList& arguments)
    {
        return testing_support::runCli(QStringList{"--home", home(), "--company", "1", "--branch", "1", "report"} +
                                       arguments);
    }
    QString output(const QString& name) const { return out_.filePath(name); }
    static QByteArray read(const QString& path)
    {
        QFile file(path);
        // A missing or unreadable file gives an empty array, so the content checks that follow
        // fail instead of the test throwing.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Google Test builds a new fixture for each test, so each test gets its own empty directory,
    // and the directory is removed with the fixture.
    QTemporaryDir out_;
};

// Every sheet after the first starts with "TRANSPORTE" and the totals the
// sheet before ended with ("TOTAL A TRANSPORTAR"); the year's totals
// balance.
TEST_F(BookCommands, JournalOfTheYearCarriesItsTotalsFromPageToPage)
{
    const CliRun r = report({"journal", "--from", "01/01/2025", "--to", "31/12/2025", "--title", "DIARIO GERAL",
                             "--output", output("diario.txt")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QList<QByteArray> lines = read(output("diario.txt")).split('\n');
    QByteArray foot;
    // foot keeps the figures of the most recent "TOTAL A TRANSPORTAR" line. Because that foot
    // comes before the next sheet's "TRANSPORTE" line in the file, each carry is compared with the
    // sheet before it.
    int carried = 0;
    QByteArray total;
    for (const QByteArray& line : lines) {
        // Both lines are cut at the same 70 bytes from offset 53. Only the figures are compared,
        // not the labels that open each line.
        if (line.startsWith("TOTAL A TRANSPORTAR "))
            foot = line.mid(53, 70);
        if (line.startsWith("TRANSPORTE ")) {
            EXPECT_EQ(line.mid(53, 70), foot);
            ++carried;
        }
        if (line.startsWith("TOTAL GERAL DE 01/01/2025 A 31/12/2025"))
            total = line;
    }
    // More than three carries means the year spans at least five sheets, so the carrying is really
    // exercised.
    EXPECT_GT(carried, 3);
    ASSERT_FALSE(total.isEmpty());
    // The grand-total line holds two 17-byte fields, at offsets 53 and 86, and they must be equal
    // for the year to balance.
    EXPECT_EQ(total.mid(53, 17), total.mid(86, 17));
}

TEST_F(BookCommands, EachBookRendersToAPdfInGraphicMode)
{
    const QList<QStringList> books{
        {"ledger", "--from", "01/2025", "--to", "03/2025", "--daily-totals"},
        {"journal", "--from", "01/01/2025", "--to", "31/01/2025", "--title", "DIARIO"},
        {"cash-book", "--from", "01/01/2025", "--to", "31/03/2025", "--account", "1", "--opening-balance", "100,00"},
    };
    for (const QStringList& book : books) {
        SCOPED_TRACE(book.first().toStdString());
        const QString pdfPath = output(book.first() + ".pdf");
        const CliRun r = report(book + QStringList{"--mode", "graphic", "--output", pdfPath});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        const QByteArray pdf = read(pdfPath);
        EXPECT_TRUE(pdf.startsWith("%PDF-"));
        // The page count is the last space-separated word of the trimmed stdout, so an output
        // ending in "12" gives 12. A word that is not a number gives 0, which fails the next
        // check.
        const int pages = r.out.trimmed().section(QLatin1Char(' '), -1).toInt();
        EXPECT_GT(pages, 0);
        // Requiring a newline or a space after "/Type /Page" counts page objects but not "/Type
        // /Pages" nodes, whose next character is "s".
        EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page "), pages);
    }
}

TEST_F(BookCommands, OptionsThatCannotBeReadAreRefused)
{
    const QList<QStringList> refused{
        {"ledger", "--to", "12/2025", "--output", "x.txt"},
        {"ledger", "--from", "01/2025", "--to", "12/2025", "--order", "sideways", "--output", "x.txt"},
        {"journal", "--title", "D", "--colour", "red", "--output", "x.txt"},
        {"cash-book", "--opening-balance", "dez reais", "--output", "x.txt"},
    };
    for (const QStringList& arguments : refused) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const CliRun r = report(arguments);
        EXPECT_NE(r.exitCode, 0);
        // x.txt is a relative path, resolved against the test's working directory, and none of the
        // refused runs may create it.
        EXPECT_FALSE(QFile::exists("x.txt"));
    }
    const CliRun noTitle = report({"journal", "--output", output("sem-titulo.txt")});
    EXPECT_NE(noTitle.exitCode, 0);
    EXPECT_TRUE(noTitle.err.contains("Titulo do Relatorio Tem Que Ser Valido"));
}

}  // namespace
