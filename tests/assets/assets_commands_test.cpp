// The fixed-asset commands on a demo installation whose balances of 2025
// are updated: the depreciation batch, the worksheet in PDF, the listing and
// the export.

#include "support/cli_process.h"
#include "support/demo_installation_suite.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using testing_support::CliRun;

// Runs every test against the shared demo installation; environment() adds no variables.
class AssetsCommands : public testing_support::DemoInstallationSuite<AssetsCommands> {
public:
    static constexpr int demoLines = 300;
    static QProcessEnvironment environment() { return {}; }

    static void SetUpTestSuite()
    {
        DemoInstallationSuite::SetUpTestSuite();
        // Balances for all twelve months of 2025 are updated once for the whole suite; a failure
        // here aborts the setup.
        const CliRun update = cli({"balances", "update", "--from", "01/2025", "--to", "12/2025"});
        ASSERT_EQ(update.exitCode, 0) << update.err.toStdString();
    }

protected:
    static CliRun cli(const QStringList& arguments)
    {
        // Every command targets company 1, branch 1 of the demo home, with --yes, and the test's
        // arguments are appended after.
        return testing_support::runCli(QStringList{"--home", home(), "--company", "1", "--branch", "1", "--yes"} +
                                       arguments);
    }
    static QString sql(const QString& statement)
    {
        // A failing statement records a test failure but its output is still returned.
        const CliRun r = cli({"sql", statement});
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        return r.out;
    }

    // A fresh temporary folder for each test, removed with the fixture.
    QTemporaryDir out_;
};

TEST_F(AssetsCommands, ASecondDepreciationLeavesOneBalancedBatch)
{
    const CliRun first = cli({"depreciation", "--month", "06/2025", "--type", "3"});
    ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
    EXPECT_TRUE(first.out.contains("Lote: 30062025 (tipo 3)")) << first.out.toStdString();
    // (1 - 2 * D_C) is 1 for D_C = 0 and -1 for D_C = 1, so a balanced batch sums to 0.
    const QString batch = sql("Select count(*), sum(money_units(Vlr_Contab) * (1 - 2 * D_C)) from Loteictb "
                              "where Num_Lote = 30062025 and Tipo_Lote = 3");
    const CliRun second = cli({"depreciation", "--month", "06/2025", "--type", "3"});
    ASSERT_EQ(second.exitCode, 0) << second.err.toStdString();
    // Running the month again must replace the batch, not add to it: the same count and the same
    // signed sum.
    EXPECT_EQ(sql("Select count(*), sum(money_units(Vlr_Contab) * (1 - 2 * D_C)) from Loteictb "
                  "where Num_Lote = 30062025 and Tipo_Lote = 3"),
              batch);
    // The sql output is a header line and then the row; value(1) takes the data row and splits its
    // fields on "|", such as "12|0".
    const QStringList figures = batch.split('\n').value(1).split('|');
    EXPECT_GT(figures.value(0).toInt(), 0) << batch.toStdString();
    EXPECT_EQ(figures.value(1), "0") << batch.toStdString();
    // The "\n1" check finds a count of 1 on the line after the header: one batch header for that
    // number and type.
    EXPECT_TRUE(sql("Select count(*) from Lotectb where Num_Lote = 30062025 and Tipo_Lote = 3").contains("\n1"));
}

TEST_F(AssetsCommands, TheWorksheetIsAPdfThatRenders)
{
    const QString pdf = QDir(out_.path()).filePath("w.pdf");
    const CliRun r = cli({"report", "depreciation-worksheet", "--month", "06/2025", "--output", pdf});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("Paginas: 1")) << r.out.toStdString();
    QProcess info;
    // Needs pdfinfo on the PATH; its "Pages:" line must agree with the command's own "Paginas: 1".
    info.start("pdfinfo", {pdf});
    ASSERT_TRUE(info.waitForFinished(30000));
    EXPECT_EQ(info.exitCode(), 0) << info.readAllStandardError().toStdString();
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression("Pages:\\s+1\\b")));
}

TEST_F(AssetsCommands, TheListingNamesEveryAssetAndTheExportWritesBothFiles)
{
    const QString listing = QDir(out_.path()).filePath("bens.txt");
    const CliRun r = cli({"report", "fixed-assets", "--month", "06/2025", "--output", listing});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    QFile file(listing);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    const QStringList assets =
        sql("Select Nome from Contas where Filial = 1 and VidaUtil > 0").split('\n', Qt::SkipEmptyParts).mid(1);
    EXPECT_FALSE(assets.isEmpty());
    for (const QString& name : assets)
        EXPECT_TRUE(text.contains(name.toLatin1())) << name.toStdString();

    const CliRun exported =
        cli({"fixed-assets", "export", "--dir", out_.path(), "--source-branch", "1", "--month", "06/2025"});
    ASSERT_EQ(exported.exitCode, 0) << exported.err.toStdString();
    // The export must write both the accounts file and the groups file into --dir.
    EXPECT_TRUE(QFile::exists(QDir(out_.path()).filePath("ContasImob.TXT")));
    EXPECT_TRUE(QFile::exists(QDir(out_.path()).filePath("GruposImob.TXT")));
}

}  // namespace
