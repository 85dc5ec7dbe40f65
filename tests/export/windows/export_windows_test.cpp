// The export window and the import window beside it, offscreen: their
// controls, the main path of each, and the export's choices kept between
// runs.

#include "export/windows/export_window.h"
#include "export/windows/import_window.h"

#include "../export_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// EXPECT_NE is used instead of ASSERT_NE because gtest assertions that abort need a void function.
// Streaming the object name makes a failure say which widget was missing. The pointer is still
// returned, so a missing widget shows up as a failed expectation first.
template <typename T>
T* child(QWidget& window, const char* name)
{
    T* found = window.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// Adds nothing of its own. session, ui, output, company and the file and row helpers used below
// come from ExportFixture.
struct ExportWindowsTest : ::testing::Test, ExportFixture {};

// The first window lives in an inner block, so it is destroyed before `again` is built. The second
// window showing the values typed into the first proves the choices outlive the window instance.
TEST_F(ExportWindowsTest, ExportarWritesTheFileAndTheChoicesAreKept)
{
    {
        exporting::ExportWindow window(session, ui);
        EXPECT_EQ(window.windowTitle(), "Velkor - Exportação de Movimentos Contábeis :");
        window.show();
        // The two push buttons are found by object name and checked by caption, so a renamed
        // object fails here rather than at the click.
        EXPECT_EQ(child<QPushButton>(window, "Button1")->text(), "Exportar");
        EXPECT_EQ(child<QPushButton>(window, "Button2")->text(), "Sair");
        EXPECT_NE(child<QToolButton>(window, "folderButton"), nullptr);
        EXPECT_EQ(child<QProgressBar>(window, "Pbg")->maximum(), 5);
        auto* branch = child<QComboBox>(window, "cbFilial");
        EXPECT_EQ(branch->currentText(), "Todas as filiais");
        EXPECT_EQ(branch->count(), 4);

        // Without a directory nothing is written.
        child<QPushButton>(window, "Button1")->click();
        // The list must hold exactly the blank-directory text. So the first click produced no
        // other message, in particular not the done message checked below.
        EXPECT_EQ(ui.messageTexts(), QStringList{exporting::export_text::directoryBlank});

        child<QLineEdit>(window, "eDiretorioSaida")->setText(output.path());
        child<QCheckBox>(window, "ChkContas")->setChecked(false);
        branch->setCurrentIndex(1);  // branch 1
        child<QLineEdit>(window, "meDataIni")->setText("01/01/2005");
        child<QLineEdit>(window, "meDataFim")->setText("31/01/2005");
        child<QPushButton>(window, "Button1")->click();
        // hasMessage rather than an exact list, because the blank-directory message from the first
        // click is still stored.
        EXPECT_TRUE(ui.hasMessage(exporting::export_text::done));
        // Both progress bars are back at zero once the export has finished.
        EXPECT_EQ(child<QProgressBar>(window, "Pbg")->value(), 0);
        EXPECT_EQ(child<QProgressBar>(window, "Pb")->value(), 0);
        // The written file is split into records by their leading tag.
        const QList<QByteArray> lines = records(readFile(QDir(output.path()).filePath(exporting::exportFileName)));
        // ChkContas was unchecked, so no "C |" record is written. January 2005 of branch 1 gives
        // one LT record and two MV records.
        EXPECT_TRUE(startingWith(lines, "C |").isEmpty());
        EXPECT_EQ(startingWith(lines, "LT|").size(), 1);
        EXPECT_EQ(startingWith(lines, "MV|").size(), 2);
        // Sair is clicked before the block ends, so the window closes the way a user would close
        // it before the choices are read back.
        child<QPushButton>(window, "Button2")->click();
    }
    exporting::ExportWindow again(session, ui);
    EXPECT_EQ(child<QLineEdit>(again, "eDiretorioSaida")->text(), output.path());
    EXPECT_EQ(child<QLineEdit>(again, "meDataFim")->text(), "31/01/2005");
    EXPECT_FALSE(child<QCheckBox>(again, "ChkContas")->isChecked());
    // ChkLanctos was never touched and must still be checked in the new window.
    EXPECT_TRUE(child<QCheckBox>(again, "ChkLanctos")->isChecked());
    EXPECT_EQ(child<QComboBox>(again, "cbFilial")->currentData().toInt(), 1);
}

TEST_F(ExportWindowsTest, TheImportWindowValidatesThenImportsIntoTheSessionsBranch)
{
    // The export runs outside any window, writing only the Batches and Entries sections into the
    // same output directory the import later reads.
    exporting::MovementExport run(company.db(), ui);
    ASSERT_TRUE(run.run({output.path(), {exporting::Section::Batches, exporting::Section::Entries}, {}, {}, 1}));
    // The session is switched to branch 9 after exporting. The import therefore targets a branch
    // other than the one the file came from, and the label reads "9 - VAZIA".
    session.branchCode = 9;
    session.branchName = QStringLiteral("VAZIA");
    testing_support::addRow(company.db(), "Contas", {{"Filial", 9}, {"Cod_Reduz", 10}});
    testing_support::addRow(company.db(), "Contas", {{"Filial", 9}, {"Cod_Reduz", 20}});

    exporting::ImportWindow window(session, ui);
    window.show();
    EXPECT_EQ(child<QLabel>(window, "branchLabel")->text(), "9 - VAZIA");
    child<QLineEdit>(window, "eArquivo")->setText(QDir(output.path()).filePath(exporting::exportFileName));
    ui.clearMessages();
    child<QPushButton>(window, "validateButton")->click();
    EXPECT_EQ(ui.messageTexts(), QStringList{"Arquivo válido; nada foi gravado."});
    // Validation writes nothing: branch 9 still has no Loteictb rows afterwards.
    EXPECT_EQ(rows("Select count(*) from Loteictb where Filial = 9"), QStringList{"0"});
    // Even a valid file fills the problem list with a per-section tally, here four entries
    // included.
    EXPECT_TRUE(child<QPlainTextEdit>(window, "problemList")->toPlainText().contains("Lançamentos: 4 incluídos"));

    child<QPushButton>(window, "importButton")->click();
    EXPECT_TRUE(ui.hasMessage("Importação concluída!"));
    // The real import writes the four entry rows into branch 9.
    EXPECT_EQ(rows("Select count(*) from Loteictb where Filial = 9"), QStringList{"4"});

    // A second time the batches are there already: the list says where.
    ui.clearMessages();
    // Importing the same file again is stopped by the existing batch. The list names the file line
    // and field, and the row count stays at 4, so nothing is duplicated.
    child<QPushButton>(window, "importButton")->click();
    EXPECT_TRUE(child<QPlainTextEdit>(window, "problemList")
                    ->toPlainText()
                    .startsWith("Linha 31, campo Lote: o lote 20050131 tipo 4 já existe na filial 9"));
    EXPECT_EQ(rows("Select count(*) from Loteictb where Filial = 9"), QStringList{"4"});
}

}  // namespace
