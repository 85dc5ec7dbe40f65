/*
 * Checks the branch register window against a company session that has one branch row. The window
 * loads the branch's stored values into its fields, saves typed values back across the Filial and
 * Contcfg tables, and refuses to open when the access callback says no. Each test reads the saved
 * values back through stored.
 */
#include "chart/windows/branch_register_window.h"
#include "database/table.h"
#include "support/company_session.h"
#include "support/sign_on_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct BranchWindowFixture : testing_support::CompanySession {
    // Returned by the access callback each test passes to the window; setting it to false denies
    // access.
    bool allow = true;

    BranchWindowFixture()
    {
        session.branchModuleName = "CONTABILIDADE";
        // Branch 1 starts named Matriz with a processing date, which the window shows as
        // 31/12/2023.
        testing_support::addRow(company.db(), "Filial",
                                {{"Filial", 1}, {"Nome", "Matriz"}, {"DataProces", QDate(2023, 12, 31)}});
    }

    // Reads a field of the row keyed 1 in the given table, or a null QVariant when there is no
    // such row.
    QVariant stored(const QString& table, const QString& field)
    {
        db::Table t(company.db(), table);
        t.open();
        return t.findKey({1}) ? t.value(field) : QVariant();
    }
};

TEST(BranchRegisterWindow, ShowsTheBranchAndSavesWhatWasTyped)
{
    BranchWindowFixture f;
    chart::BranchRegisterWindow window(f.session, f.ui, [&](int) { return f.allow; });
    ASSERT_TRUE(window.open());
    EXPECT_EQ(window.windowTitle(), "Cadastro de Filiais");
    auto* name = window.findChild<QLineEdit*>("NOME");
    auto* global = window.findChild<QLineEdit*>("DATAPROCES");
    ASSERT_TRUE(name && global);
    EXPECT_EQ(name->text(), "Matriz");
    EXPECT_EQ(global->text(), "31/12/2023");

    name->setText("Matriz Centro");
    window.findChild<QLineEdit*>("Data")->setText("15/01/2024");
    // The decimal comma is typed as a user would, and the value is stored as 2.5.
    window.findChild<QLineEdit*>("PERC_ISSQN")->setText("2,5");
    window.findChild<QCheckBox*>("FechaCaixa")->setChecked(true);
    window.findChild<QCheckBox*>("MAOOBRA")->setChecked(true);
    window.findChild<QComboBox*>("Crt_CodRegTributario")->setCurrentIndex(1);

    QTemporaryDir dir;
    QImage picture(8, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(dir.filePath("logo.png")));
    // The logo is read from a freshly written 8x4 red PNG; after saving it is stored as bytes
    // beginning with BM, the BMP signature.
    ASSERT_TRUE(window.loadLogoFrom(dir.filePath("logo.png")));
    EXPECT_FALSE(window.findChild<QLabel*>("logo")->pixmap().isNull());

    window.show();
    // Saving shows the message about leaving the system and hides the window.
    window.findChild<QPushButton*>("gravarButton")->click();
    EXPECT_EQ(f.ui.lastMessage().text, "Saia do sistema para que as alterações tenham efeito!!!");
    EXPECT_FALSE(window.isVisible());

    EXPECT_EQ(f.stored("Filial", "Nome").toString(), "Matriz Centro");
    EXPECT_EQ(f.stored("Filial", "PERC_ISSQN").toDouble(), 2.5);
    EXPECT_EQ(f.stored("Filial", "FechaCaixa"), QVariant(true));
    // The two check boxes are stored differently: FechaCaixa as a boolean, MAOOBRA as the text S.
    // The combo's index 1 is stored as 2.
    EXPECT_EQ(f.stored("Filial", "MAOOBRA").toString(), "S");
    EXPECT_EQ(f.stored("Filial", "Crt_CodRegTributario").toString(), "2");
    EXPECT_TRUE(f.stored("Filial", "Logomarca").toByteArray().startsWith("BM"));
    // The typed Data is saved to Contcfg, not to Filial.
    EXPECT_EQ(f.stored("Contcfg", "Data").toDate(), QDate(2024, 1, 15));
}

TEST(BranchRegisterWindow, RefusedAccessDoesNotOpen)
{
    BranchWindowFixture f;
    f.allow = false;
    chart::BranchRegisterWindow window(f.session, f.ui, [&](int) { return f.allow; });
    // A denied check makes open return false, and the branch register is left unopened.
    EXPECT_FALSE(window.open());
    EXPECT_FALSE(window.branchRegister().isOpen());
}

}  // namespace
