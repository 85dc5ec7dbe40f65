/*
 * Drives four fixed-asset windows end to end through their named child widgets. Each test seeds
 * one asset through the shared fixture, shows a window, types into its line edits and clicks its
 * action button. It then checks the resulting database rows, the files written, the printed report
 * or the values passed to an injected callback. Widgets are found by object name, so renaming a
 * child in a window breaks these tests. The preview, the file-name prompt and the printer are
 * replaced by lambdas, so no test waits on a user.
 */
#include "assets/windows/depreciation_window.h"
#include "assets/windows/fixed_asset_export_window.h"
#include "assets/windows/fixed_asset_listing_window.h"
#include "assets/windows/worksheet_window.h"

#include "assets/assets_fixture.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

template <typename T>
T* child(const QWidget& window, const char* name)
{
    // Records a non-fatal failure carrying the name when no child matches, then returns the
    // pointer as found, which can be null.
    auto* found = window.findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
}

struct AssetsWindowTest : ::testing::Test, AssetsFixture {
    // One asset of 1.200,00 at 10 % (10,00 a month) in March 2025, with its
    // level and cost-centre rows.
    void addOneAsset()
    {
        addChain();
        addLevel(4, "012", "IMOBILIZADO");
        addLevel(5, "0101", "MAQUINAS");
        testing_support::addRow(
            company.db(), "Centcust",
            {{"Filial", 1}, {"Cod_CCusto", "000005"}, {"Desc_Custo", "PRODUCAO"}, {"Cod_Local", 2}});
        addAsset({10, "TORNO", QDate(2025, 1, 10), 120, "10", "203412", 900, "012", "0101", "000005"});
        addBalance("202502", 10, "1200", "0");
        addBalance("202503", 10, "1200", "0");
        addBalance("202503", 900, "0", "10");
    }
};

TEST_F(AssetsWindowTest, CalcularWritesTheBatchAndMovesToFechar)
{
    addOneAsset();
    assets::DepreciationWindow window(session, ui);
    EXPECT_EQ(window.windowTitle(), "Cálculo da Depreciação Mensal");
    window.show();
    child<QLineEdit>(window, "meData")->setText("31/03/2025");
    child<QLineEdit>(window, "Edit1")->setText("3");
    child<QPushButton>(window, "actionButton")->click();
    // The batch number is the typed end date written as ddMMyyyy digits, the batch type is the
    // value typed into Edit1, and the batch total is the 10 of depreciation from the single asset.
    EXPECT_EQ(rows("Select Num_Lote, Tipo_Lote, TotLot_Deb from Lotectb"), QStringList{"31032025|3|10"});
    // One asset processed leaves the progress bar at 1.
    EXPECT_EQ(child<QProgressBar>(window, "ProgBar1")->value(), 1);
    // Any message text means the run reported something; the texts are joined into the failure
    // output.
    EXPECT_TRUE(ui.messageTexts().isEmpty()) << ui.messageTexts().join('\n').toStdString();
}

TEST_F(AssetsWindowTest, OkPreviewsTheWorksheetAndExportarSavesItsPdf)
{
    addOneAsset();
    assets::WorksheetWindow window(session, ui);
    QList<assets::Worksheet> previewed;
    // Each worksheet passed to the preview is kept here instead of being shown.
    window.setPreview([&](const assets::Worksheet& w) { previewed << w; });
    const QTemporaryDir folder;
    const QString typed = QDir(folder.path()).filePath("planilha");
    // The prompt answers with a path that has no extension; the export adds .pdf, as checked
    // below.
    window.setFileNameQuestion([&] { return typed; });
    window.show();
    auto* exportar = child<QPushButton>(window, "BtnExportar");
    // Exportar stays disabled until a worksheet has been computed by the action button.
    EXPECT_FALSE(exportar->isEnabled());
    child<QLineEdit>(window, "meMesAno")->setText("03/2025");
    child<QPushButton>(window, "actionButton")->click();
    ASSERT_EQ(previewed.size(), 1);
    ASSERT_EQ(previewed[0].rows.size(), 1);
    EXPECT_EQ(previewed[0].rows[0].depreciation, Money::fromWhole(10));
    EXPECT_EQ(child<QLabel>(window, "accountLabel")->text(), "Conta: 10");
    EXPECT_TRUE(exportar->isEnabled());

    exportar->click();
    const QString pdf = typed + ".pdf";
    ASSERT_TRUE(QFile::exists(pdf));
    QProcess info;
    // Runs the external pdfinfo tool, which must be on the PATH, and waits up to 30 seconds. The
    // pattern needs "Pages:" followed by 1 and a word boundary, so a report of 10 or 12 pages does
    // not match.
    info.start("pdfinfo", {pdf});
    ASSERT_TRUE(info.waitForFinished(30000));
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression("Pages:\\s+1\\b")));
}

TEST_F(AssetsWindowTest, TheListingWindowPrintsWithItsListsAndCloses)
{
    addOneAsset();
    // Hands the fixture's printer to the window, so printed() can read what the print emitted.
    chart::ReportPrinterSource source = [this](session::SessionContext&, Ui&) -> reporting::ReportPrinter& {
        return *printer;
    };
    auto* window = new assets::FixedAssetListingWindow(session, ui, source);
    // With delete-on-close off, the object survives when Button1 closes it, so isVisible can still
    // be checked; the test deletes it itself.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->show();
    auto* level4 = child<QComboBox>(*window, "ComboBox1");
    // One entry comes before the single level-4 row, which gives a count of 2 and puts the row at
    // index 1.
    EXPECT_EQ(level4->count(), 2);
    EXPECT_EQ(level4->itemText(1), "012 - IMOBILIZADO");
    EXPECT_EQ(child<QComboBox>(*window, "ComboBox3")->itemText(1), "000005 - PRODUCAO");
    // ComboBox5 starts with nothing chosen.
    EXPECT_EQ(child<QComboBox>(*window, "ComboBox5")->currentIndex(), -1);
    level4->setCurrentIndex(1);
    child<QComboBox>(*window, "ComboBox4")->setCurrentIndex(2);
    child<QLineEdit>(*window, "MaskEdit1")->setText("2025/03");
    const assets::FixedAssetListingParameters p = window->parameters();
    EXPECT_EQ(p.level4, "012");
    EXPECT_EQ(p.level5, "");
    EXPECT_EQ(p.location, 2);
    EXPECT_EQ(p.selection, assets::AssetSelection::All);
    // Armed before the click that triggers printing.
    expectEmission();
    child<QPushButton>(*window, "Button1")->click();
    EXPECT_TRUE(printed().contains("TORNO"));
    EXPECT_FALSE(window->isVisible());
    delete window;
}

TEST_F(AssetsWindowTest, IniciarWritesBothFilesIntoTheChosenFolder)
{
    addOneAsset();
    const QTemporaryDir folder;
    assets::FixedAssetExportWindow window(session, ui);
    window.show();
    // These are the defaults the window fills in before anything is typed.
    EXPECT_EQ(child<QLineEdit>(window, "fileName")->text(), "ContasImob.TXT");
    EXPECT_EQ(child<QLineEdit>(window, "branch")->text(), "4");
    EXPECT_EQ(child<QLineEdit>(window, "month")->text(), "12/2009");
    child<QLineEdit>(window, "folder")->setText(folder.path());
    child<QLineEdit>(window, "branch")->setText("1");
    child<QLineEdit>(window, "month")->setText("03/2025");
    child<QPushButton>(window, "actionButton")->click();
    QFile accounts(QDir(folder.path()).filePath("ContasImob.TXT"));
    ASSERT_TRUE(accounts.open(QIODevice::ReadOnly));
    // The accounts file starts with the branch as two digits, the asset code as six, its name and
    // its acquisition date as yyyyMMdd, separated by commas: branch 1 and asset 10 give 01 and
    // 000010.
    EXPECT_TRUE(accounts.readAll().startsWith("01,000010,TORNO,20250110"));
    EXPECT_TRUE(QFile::exists(QDir(folder.path()).filePath("GruposImob.TXT")));
    // A successful run closes the window.
    EXPECT_FALSE(window.isVisible());
}

}  // namespace
