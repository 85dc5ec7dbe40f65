/*
 * Drives the account register window through its widgets against a real company database in a
 * temporary home. The tests cover inserting and saving an account, the depreciation fields derived
 * while typing, searching, the grid's context menu, one window shared by two menu entries, and
 * Enter in the grid. Each test builds a WindowFixture, seeds Contas rows with addAccount, acts on
 * named child controls and then reads the stored rows back through accountText. Closing the window
 * is what fills the chart's level fields and writes the grid layout file, so those checks come
 * after close().
 */
#include "chart/windows/account_register_window.h"
#include "database/database.h"
#include "database/table.h"
#include "find_child.h"
#include "registers/register_clone.h"
#include "session/access_check.h"
#include "session/accounting_menu.h"
#include "session/audit_log.h"
#include "session/program_settings.h"
#include "session/session_context.h"
#include "session/windows/accounting_menu_window.h"
#include "session/windows/function_window_registry.h"
#include "support/scripted_ui.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Returns no answer to every access password request, so no password is ever supplied.
class NoPrompt : public session::AccessPasswordPrompt {
public:
    std::optional<session::AccessAnswer> askAccessPasswords(int, const QString&, bool) override { return std::nullopt; }
};

// Picks no company: every call yields an empty code.
class NoCompany : public registers::CompanyPicker {
public:
    QString pickCompany(session::SessionContext&) override { return {}; }
};

// A company of one branch with a signed-on user who holds every permission.
struct WindowFixture {
    // Temporary root holding the company folder, the program settings and the ini folder; it is
    // removed when the fixture ends.
    QTemporaryDir home;
    // Owned here and lent to the session as a raw pointer, so it must outlive every window built
    // from the session.
    std::unique_ptr<db::Database> db;
    std::unique_ptr<session::ProgramSettings> settings;
    session::SessionContext session;
    NoPrompt prompt;
    NoCompany picker;
    ScriptedUi ui;

    WindowFixture()
    {
        // The company folder must exist before openCompany opens the database in it.
        QDir(home.path()).mkpath("empresa");
        db = db::Database::openCompany(QDir(home.path()).filePath("empresa"));
        settings = std::make_unique<session::ProgramSettings>(home.path());
        // Zero pauses make audit log writes immediate, so the tests never wait on them.
        settings->setValue(session::audit_settings::pauseBeforeKey, 0);
        settings->setValue(session::audit_settings::pauseAfterKey, 0);
        session.company = db.get();
        session.settings = settings.get();
        session.homeFolder = home.path();
        // Grid layout files such as DbGrid_foCadContas.ini are written to and looked for in this
        // folder.
        session.iniFolder = QDir(home.path()).filePath("ini");
        session.branchCode = 1;
        session.userCode = "ANA";
        session.userLevel = "SUP";
        session.accessPrompt = &prompt;
    }

    // Appends and posts one Contas row on branch 1 with only code and name set; the level fields
    // are left for the window to fill.
    void addAccount(int code, const QString& name)
    {
        db::Table contas(*db, "Contas");
        contas.open();
        contas.append();
        contas.setValue("Filial", 1);
        contas.setValue("Cod_Reduz", code);
        contas.setValue("Nome", name);
        contas.post();
    }

    // Looks the row up by its (branch 1, code) key; a missing row yields the text <missing>, so a
    // failed assertion shows that instead of an empty string.
    QString accountText(int code, const QString& field)
    {
        db::Table contas(*db, "Contas");
        contas.open();
        return contas.findKey({1, code}) ? contas.asString(field) : QStringLiteral("<missing>");
    }
};

// What a user's typing does: the text changes, then the field is left.
void type(QLineEdit* edit, const QString& text)
{
    // setText alone emits neither signal, so both are emitted by hand in the order a user's edit
    // produces them; the window computes the derived depreciation fields on them.
    edit->setText(text);
    emit edit->textEdited(text);
    emit edit->editingFinished();
}

// Inserting after account 42 proposes code 43, one past the highest code. Depreciation from
// 15/03/2010 over 60 months ends in 201502: March 2010 plus 60 months is March 2015, less one
// month. Sixty months is five years, so 100 / 5 gives 20.000 per year.
TEST(AccountRegisterWindow, IncluirTypeAndGravarThenCloseNormalisesTheChart)
{
    WindowFixture f;
    f.addAccount(42, "CAIXA");
    auto* window = new chart::AccountRegisterWindow(f.session, f.ui, nullptr, f.picker);
    ASSERT_TRUE(window->open());
    window->show();
    EXPECT_EQ(window->windowTitle(), "Velkor - Cadastro de Contas");

    auto* pages = child<QStackedWidget>(*window, "pages");
    auto* grid = child<QTableView>(*window, "DbGrid_foCadContas");
    EXPECT_EQ(pages->currentWidget()->objectName(), "browsePage");
    ASSERT_EQ(grid->model()->rowCount(), 1);
    // All 32 columns are shown, with the code in column 1 and the last column at index 31.
    ASSERT_EQ(grid->model()->columnCount(), 32);
    EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal).toString(), "Codigo");
    EXPECT_EQ(grid->model()->headerData(31, Qt::Horizontal).toString(), "Nome Conta Ref Sped");
    EXPECT_EQ(child<QComboBox>(*window, "searchOrder")->currentText(), "Nome");

    child<QPushButton>(*window, "incluirButton")->click();
    EXPECT_EQ(pages->currentWidget()->objectName(), "editPage");
    auto* code = child<QLineEdit>(*window, "Cod_Reduz");
    EXPECT_EQ(code->text(), "43");
    EXPECT_FALSE(code->isReadOnly());
    type(child<QLineEdit>(*window, "NOME"), "BANCOS");
    type(child<QLineEdit>(*window, "Nivel1"), "01");
    type(child<QLineEdit>(*window, "Data_Aquis"), "15/03/2010");
    type(child<QLineEdit>(*window, "VidaUtil"), "60");
    EXPECT_EQ(child<QLineEdit>(*window, "AnoMesFimDepr")->text(), "201502");
    EXPECT_EQ(child<QLineEdit>(*window, "PercDeprAno")->text(), "20.000");
    // Saving returns to the browse page and reorders by name, so BANCOS sits before CAIXA at row
    // 0.
    child<QPushButton>(*window, "gravarButton")->click();

    EXPECT_EQ(pages->currentWidget()->objectName(), "browsePage");
    EXPECT_EQ(grid->model()->rowCount(), 2);
    EXPECT_EQ(grid->currentIndex().row(), 0) << "BANCOS comes first by name and is the current account";
    EXPECT_EQ(f.accountText(43, "Nome"), "BANCOS");
    EXPECT_EQ(f.accountText(43, "AnoMesFimDepr"), "201502");

    // The search by code moves the grid.
    child<QComboBox>(*window, "searchOrder")->setCurrentIndex(1);
    // With order index 1, the code, typing 42 moves the current row to the account whose code
    // column reads 42.
    child<QLineEdit>(*window, "searchText")->setText("42");
    EXPECT_EQ(grid->currentIndex().row(), 0);
    EXPECT_EQ(grid->model()->index(0, 1).data().toString(), "42");

    // Closing fills the level fields: account 42 gets Nivel9 000042, its code zero padded to six
    // digits, and account 43, typed with Nivel1 only, gets Nivel2 000. The grid layout file is
    // written on the same close.
    EXPECT_TRUE(window->close());
    EXPECT_EQ(f.accountText(42, "Nivel9"), "000042");
    EXPECT_EQ(f.accountText(43, "Nivel2"), "000");
    EXPECT_TRUE(QFile::exists(QDir(f.session.iniFolder).filePath("DbGrid_foCadContas.ini")));
    delete window;
}

// The listing window is registered under planoContas by hand so that Imprimir has a window to
// open; the grid menu must hold exactly the clone entry, a separator and the column reset.
TEST(AccountRegisterWindow, GridMenuResetsTheColumnsAndImprimirOpensTheListingWhenItExists)
{
    WindowFixture f;
    f.addAccount(1, "CAIXA");
    session::FunctionWindowRegistry registry;
    chart::registerAccountRegisterWindow(registry);
    ASSERT_TRUE(registry.hasWindow(session::window_keys::contas));
    registry.registerWindow(session::window_keys::planoContas, [](session::SessionContext&, Ui&, QWidget*) {
        auto* listing = new QWidget;
        listing->setWindowTitle("Emissao do Plano de Contas");
        return listing;
    });

    QWidget* window = registry.showSingle(session::window_keys::contas, f.session, f.ui);
    ASSERT_NE(window, nullptr);
    child<QPushButton>(*window, "imprimirButton")->click();
    ASSERT_NE(registry.liveWindow(session::window_keys::planoContas), nullptr);
    registry.liveWindow(session::window_keys::planoContas)->close();

    QMenu* menu = static_cast<chart::AccountRegisterWindow*>(window)->gridMenu();
    const QList<QAction*> actions = menu->actions();
    ASSERT_EQ(actions.size(), 3);
    EXPECT_EQ(actions[0]->text(), "Clonar Registro P/ Outra Empresa");
    EXPECT_TRUE(actions[1]->isSeparator());
    EXPECT_EQ(actions[2]->text(), ">> Colunas do Grid - Restaurar Padrão");

    // An empty layout file is created first, so the test can see the reset remove it and the
    // closing window not write it back.
    QDir().mkpath(f.session.iniFolder);
    QFile old(QDir(f.session.iniFolder).filePath("DbGrid_foCadContas.ini"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.close();
    actions[2]->trigger();
    EXPECT_EQ(f.ui.lastMessage().text, "Para concluir esta alteração, a tela será fechada!!!");
    // The window is only gone once pending events have run, so they are processed before the
    // check.
    QApplication::processEvents();
    EXPECT_EQ(registry.liveWindow(session::window_keys::contas), nullptr) << "the window closed";
    EXPECT_FALSE(QFile::exists(QDir(f.session.iniFolder).filePath("DbGrid_foCadContas.ini")))
        << "and did not write the layout again";
    // The chart was still normalised on that close, as account 1's Nivel9 shows.
    EXPECT_EQ(f.accountText(1, "Nivel9"), "000001");
}

// Both menu entries open the contas window key, so the second choose reuses the live window and
// only sets its caption; choosing the plain entry again leaves that caption unchanged.
TEST(AccountRegisterWindow, BothMenuEntriesShareOneWindowAndTheDepreciationCaptionStays)
{
    WindowFixture f;
    f.addAccount(1, "CAIXA");
    session::FunctionWindowRegistry registry;
    chart::registerAccountRegisterWindow(registry);
    // The access callback allows every function number.
    session::AccountingMenuWindow menu(f.session, f.ui, registry, [](int) { return true; });

    menu.choose(session::entry_keys::contas);
    QWidget* window = registry.liveWindow(session::window_keys::contas);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "Velkor - Cadastro de Contas");

    menu.choose(session::entry_keys::contasDepreciacao);
    EXPECT_EQ(registry.liveWindow(session::window_keys::contas), window);
    EXPECT_EQ(window->windowTitle(), "Cadastro de Contas de Depreciação");
    menu.choose(session::entry_keys::contas);
    EXPECT_EQ(window->windowTitle(), "Cadastro de Contas de Depreciação") << "kept until set again";
    window->close();
}

TEST(AccountRegisterWindow, EnterMovesAlongTheGridColumnsAndBackToTheFirst)
{
    WindowFixture f;
    f.addAccount(1, "CAIXA");
    chart::AccountRegisterWindow window(f.session, f.ui, nullptr, f.picker);
    ASSERT_TRUE(window.open());
    window.show();
    auto* grid = child<QTableView>(window, "DbGrid_foCadContas");
    grid->setFocus();
    // Starting on the last column, 31, Enter wraps to column 0, and the next Enter moves on to
    // column 1.
    grid->setCurrentIndex(grid->model()->index(0, 31));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(grid, &enter);
    EXPECT_EQ(grid->currentIndex().column(), 0);
    QApplication::sendEvent(grid, &enter);
    EXPECT_EQ(grid->currentIndex().column(), 1);
    window.close();
}

}  // namespace
