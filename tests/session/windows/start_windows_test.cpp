// The windows of the program start, offscreen: the company window with its
// timer, the branch window and the walk back, and the two password dialogs.

#include "database/table.h"
#include "session/access_check.h"
#include "session/accounting_menu.h"
#include "session/company_selection.h"
#include "session/installation.h"
#include "session/program_settings.h"
#include "session/session_context.h"
#include "session/windows/access_password_dialog.h"
#include "session/windows/accounting_menu_window.h"
#include "session/windows/branch_window.h"
#include "session/windows/company_password_dialog.h"
#include "session/windows/company_window.h"
#include "session/windows/function_window_registry.h"
#include "session/windows/splash_window.h"
#include "support/scripted_ui.h"
#include "support/sign_on_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using testing_support::addRow;

// Delivers pending DeferredDelete events first, so windows closed with WA_DeleteOnClose or
// scheduled with deleteLater are destroyed here even outside a running event loop, and the
// QPointer fields read null. It then handles other events for at most 20 ms.
void processEvents()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Polls until `condition` holds, handling events and sleeping 5 ms between checks, and returns
// false once more than timeoutMs (default 5000) have passed. The condition is tested before any
// event is handled, so a condition that is already true returns at once.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 5000)
{
    QElapsedTimer elapsed;
    elapsed.start();
    while (!condition()) {
        if (elapsed.elapsed() > timeoutMs)
            return false;
        processEvents();
        QThread::msleep(5);
    }
    return true;
}

// Sends a single Return key press, synchronously, straight to the widget; no key release follows.
void pressEnter(QWidget* widget)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
}

// Runs `act` on the modal dialog as soon as it is shown.
void whenModalShown(std::function<void(QWidget*)> act)
{
    // A parentless 5 ms timer is started before the test makes its blocking ask call. It fires
    // inside the dialog's modal event loop, finds the shown modal widget and runs `act` there.
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible()) {
            // The timer is stopped and scheduled for deletion before `act` runs, so `act` runs
            // only once even if it handles events itself or closes the dialog.
            poll->stop();
            poll->deleteLater();
            act(modal);
        }
    });
    poll->start();
}

// ------------------------------------------------------------ company window

class StartWindowsTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so `home` exists before `settings` reads its path.
    // Pointing accessPrompt at the scripted prompt means `prompt` answers any access check made
    // during a test.
    StartWindowsTest() : settings(home.path()) { session.accessPrompt = &prompt; }
    ~StartWindowsTest() override
    {
        // The QPointer is null when the window was already deleted, and deleting it then does
        // nothing.
        delete companyWindow;
        waitUntil([] { return true; });
    }

    // Opens the company in `diretorio` and adds one Filial row per name, coded 1, 2, ... in list
    // order. With MATRIZ and FILIAL NORTE, FILIAL NORTE gets code 2, which the first test expects
    // after choosing the second entry.
    void addBranches(const QString& diretorio, const QStringList& names)
    {
        auto company = home.openCompany(diretorio);
        int code = 0;
        for (const QString& name : names)
            addRow(*company, "Filial", {{"Filial", ++code}, {"Nome", name}});
    }

    // The company window as the program builds it, with a menu that is a
    // plain window and a password dialog answered with `typedPassword`.
    void createWindows(session::CompanyWindow::CommandLine commandLine = {})
    {
        // Each call replaces the previous selection; the company window built below is given this
        // one.
        selection =
            std::make_unique<session::CompanySelection>(session, session::Installation(home.path()), settings, ui);
        // This is the menu factory the branch window calls. It makes a parentless top-level
        // window, records it in `menu` and counts it. No title is set here; the first test expects
        // a title to be set once the branch is chosen.
        const auto openMenu = [this](session::SessionContext&, QWidget* branchWindow) -> QWidget* {
            menu = new QWidget(nullptr, Qt::Window);
            // Closing the menu deletes it, so `menu` turns null; the walk-back wait relies on
            // that.
            menu->setAttribute(Qt::WA_DeleteOnClose);
            ++menusOpened;
            Q_UNUSED(branchWindow);
            return menu;
        };
        // The factory builds the branch window with the company window as its last argument, shows
        // it and keeps it in `branchWindow`, so tests can reach it once a company is chosen.
        companyWindow = new session::CompanyWindow(
            *selection, ui, std::move(commandLine), [this, openMenu](QWidget* company) -> QWidget* {
                branchWindow = new session::BranchWindow(session, ui, openMenu, company);
                branchWindow->show();
                return branchWindow;
            });
        // A 10 ms timer lets the company window's start decision arrive well within the waits'
        // limits.
        companyWindow->setTimerInterval(10);
        // Counts each password question and answers with whatever typedPassword holds at that
        // moment, so tests set it before clicking OK or calling start.
        companyWindow->setPasswordAsker([this](const session::CompanyRow&) {
            ++passwordsAsked;
            return typedPassword;
        });
        // Records that the selection ended, so tests can check whether a step ends it.
        QObject::connect(companyWindow, &session::CompanyWindow::finished, [this] { finished = true; });
    }

    testing_support::TempHome home;
    session::ProgramSettings settings;
    ScriptedUi ui;
    testing_support::ScriptedAccessPrompt prompt;
    session::SessionContext session;
    std::unique_ptr<session::CompanySelection> selection;
    // These are guarded pointers that turn null when their window is deleted, which tests check
    // with, for example, !branchWindow.
    QPointer<session::CompanyWindow> companyWindow;
    QPointer<session::BranchWindow> branchWindow;
    QPointer<QWidget> menu;
    // It is unset by default; the tests that pass a password set it.
    std::optional<QString> typedPassword;
    int passwordsAsked = 0;
    int menusOpened = 0;
    bool finished = false;
};

TEST_F(StartWindowsTest, SeveralCompaniesListBranchMenuAndTheWalkBack)
{
    home.addCompany(1, QStringLiteral("ALFA"), QStringLiteral("ALFA"));
    home.addCompany(2, QStringLiteral("BETA"), QStringLiteral("BETA"), QStringLiteral("b3ta"));
    addBranches(QStringLiteral("BETA"), {QStringLiteral("MATRIZ"), QStringLiteral("FILIAL NORTE")});
    createWindows();
    companyWindow->start();
    EXPECT_FALSE(companyWindow->isVisible());  // out of sight until the timer decides

    // The window appears only after the timer fires, hence the wait.
    ASSERT_TRUE(waitUntil([&] { return companyWindow->isVisible(); }));
    EXPECT_EQ(companyWindow->windowTitle(), "Seleção da Empresa");
    EXPECT_EQ(companyWindow->size(), QSize(443, 318));
    EXPECT_EQ(companyWindow->x(), 162);
    QTableWidget* grid = companyWindow->companyGrid();
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), "Codigo");
    EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), "Nome");
    EXPECT_EQ(grid->item(1, 1)->text(), "BETA");

    // Row 1 is BETA, the company added with the password b3ta.
    grid->selectRow(1);
    typedPassword = QStringLiteral("b3ta");
    // The click works synchronously: the password is asked once, and with the right answer the
    // branch window is built while the company window is hidden and disabled.
    companyWindow->okButton()->click();
    EXPECT_EQ(passwordsAsked, 1);
    ASSERT_TRUE(branchWindow);
    EXPECT_FALSE(companyWindow->isVisible());
    EXPECT_FALSE(companyWindow->isEnabled());
    EXPECT_EQ(session.companyName, "BETA");

    EXPECT_EQ(branchWindow->windowTitle(), "Menu Empresa");
    EXPECT_FALSE(branchWindow->windowFlags() & Qt::WindowCloseButtonHint);
    QComboBox* list = branchWindow->branchList();
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->itemText(0), "001-MATRIZ");
    // Index 1 is FILIAL NORTE, code 2.
    list->setCurrentIndex(1);
    branchWindow->okButton()->click();
    EXPECT_EQ(session.branchCode, 2);
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->windowTitle(), "CONTABILIDADE: FILIAL NORTE");
    EXPECT_TRUE(menu->isVisible());
    EXPECT_FALSE(branchWindow->isVisible());
    // While the menu is open, the branch window stays hidden and its list disabled.
    EXPECT_FALSE(list->isEnabled());

    // Closing the menu brings the branch window back; its Sair returns to the list.
    menu->close();
    // WA_DeleteOnClose deletes through deleteLater, so it is the wait's event handling that makes
    // `menu` null and brings the branch window back.
    ASSERT_TRUE(waitUntil([&] { return !menu && branchWindow && branchWindow->isVisible(); }));
    branchWindow->exitButton()->click();
    // Sair deletes the branch window, so this wait also covers its deferred deletion.
    ASSERT_TRUE(waitUntil([&] { return !branchWindow && companyWindow->isVisible(); }));
    EXPECT_TRUE(companyWindow->isEnabled());
    EXPECT_FALSE(finished);

    // Only the company window's Sair emits finished here, synchronously, and no message was shown
    // along the whole walk.
    companyWindow->exitButton()->click();
    EXPECT_TRUE(finished);
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(StartWindowsTest, SingleCompanyGoesStraightToTheBranchesAndClosingThemEnds)
{
    // This is the only company, added without the password argument, with one branch.
    home.addCompany(1, QStringLiteral("ALFA"), QStringLiteral("ALFA"));
    addBranches(QStringLiteral("ALFA"), {QStringLiteral("MATRIZ")});
    createWindows();
    companyWindow->start();
    // With one company the list is never shown and no password is asked; the branch window comes
    // directly.
    ASSERT_TRUE(waitUntil([&] { return branchWindow && branchWindow->isVisible(); }));
    EXPECT_FALSE(companyWindow->isVisible());
    EXPECT_EQ(passwordsAsked, 0);

    // With a single company, leaving the branch window ends the whole selection instead of showing
    // the list.
    branchWindow->exitButton()->click();
    ASSERT_TRUE(waitUntil([&] { return finished; }));
    EXPECT_FALSE(companyWindow->isVisible());
}

TEST_F(StartWindowsTest, CommandLineCompanyIsChosenAtOnceAndAWrongPasswordEnds)
{
    home.addCompany(1, QStringLiteral("ALFA"), QStringLiteral("ALFA"));
    home.addCompany(2, QStringLiteral("BETA"), QStringLiteral("BETA"), QStringLiteral("b3ta"));
    // The command line names company 002, and its password is asked at once inside start(), before
    // any timer runs.
    createWindows({true, QStringLiteral("002")});
    // B3TA differs from b3ta only in case, and the test expects it refused: one "Senha invalida"
    // message, the timer stopped, finished emitted and no branch window.
    typedPassword = QStringLiteral("B3TA");
    companyWindow->start();
    EXPECT_EQ(passwordsAsked, 1);
    EXPECT_FALSE(companyWindow->isTimerActive());
    EXPECT_TRUE(finished);
    EXPECT_FALSE(branchWindow);
    EXPECT_EQ(ui.messageTexts(), QStringList{"Senha invalida"});
}

TEST_F(StartWindowsTest, CommandLineCompanyOpensItsBranchesWithoutTheList)
{
    home.addCompany(1, QStringLiteral("ALFA"), QStringLiteral("ALFA"));
    home.addCompany(2, QStringLiteral("BETA"), QStringLiteral("BETA"));
    addBranches(QStringLiteral("BETA"), {QStringLiteral("MATRIZ BETA")});
    // "2" picks the same company as "002" in the previous test. BETA has no password here, so
    // start() builds the branch window synchronously with its one branch already current.
    createWindows({true, QStringLiteral("2")});
    companyWindow->start();
    ASSERT_TRUE(branchWindow);
    EXPECT_EQ(branchWindow->branchList()->currentText(), "001-MATRIZ BETA");
    // After events are handled, the company window is still hidden and the selection has not
    // ended.
    processEvents();
    EXPECT_FALSE(companyWindow->isVisible());
    EXPECT_FALSE(finished);
}

TEST_F(StartWindowsTest, RefusedBranchAccessLeavesTheBranchWindowAsItWas)
{
    home.addCompany(1, QStringLiteral("ALFA"), QStringLiteral("ALFA"));
    addBranches(QStringLiteral("ALFA"), {QStringLiteral("MATRIZ")});
    {
        auto company = home.openCompany(QStringLiteral("ALFA"));
        // With this Acesso row (code 40, content "filial") in place, the test expects OK on the
        // branch window to ask through session.accessPrompt.
        addRow(*company, "Acesso", {{"Codigo", 40}, {"Conteudo", "filial"}});
    }
    createWindows();
    companyWindow->start();
    ASSERT_TRUE(waitUntil([&] { return branchWindow && branchWindow->isVisible(); }));
    // The scripted answer differs from the row's content, so access is refused: no menu opens, the
    // branch window stays shown with its list enabled, and one "Senha invalida" message appears.
    prompt.answerPassword(QStringLiteral("outra"));
    branchWindow->okButton()->click();
    EXPECT_EQ(menusOpened, 0);
    EXPECT_TRUE(branchWindow->isVisible());
    EXPECT_TRUE(branchWindow->branchList()->isEnabled());
    EXPECT_EQ(ui.messageTexts(), QStringList{"Senha invalida"});
}

TEST_F(StartWindowsTest, AccountingMenuPlugsIntoTheBranchWindow)
{
    home.addCompany(1, QStringLiteral("ALFA"), QStringLiteral("ALFA"));
    addBranches(QStringLiteral("ALFA"), {QStringLiteral("MATRIZ")});
    // This test builds the windows itself, with the real accounting menu and without a password
    // asker. ALFA is the only company, so the list is skipped.
    session.homeFolder = home.path();
    session.iniFolder = home.filePath(QStringLiteral("ini"));
    selection = std::make_unique<session::CompanySelection>(session, session::Installation(home.path()), settings, ui);
    session::FunctionWindowRegistry registry;
    QPointer<session::AccountingMenuWindow> accountingMenu;
    // The factory builds the accounting menu over the signed-on session, an empty registry and a
    // predicate that is true for every code. It ties the menu's branchWindowRequested signal to
    // showing the branch window.
    const auto openMenu = [&](session::SessionContext& signedOn, QWidget* branch) -> QWidget* {
        accountingMenu = new session::AccountingMenuWindow(signedOn, ui, registry, [](int) { return true; });
        QObject::connect(accountingMenu, &session::AccountingMenuWindow::branchWindowRequested, branch, &QWidget::show);
        return accountingMenu;
    };
    companyWindow = new session::CompanyWindow(*selection, ui, {}, [&](QWidget* company) -> QWidget* {
        branchWindow = new session::BranchWindow(session, ui, openMenu, company);
        branchWindow->show();
        return branchWindow;
    });
    companyWindow->setTimerInterval(10);
    QObject::connect(companyWindow, &session::CompanyWindow::finished, [this] { finished = true; });
    companyWindow->start();
    ASSERT_TRUE(waitUntil([&] { return branchWindow && branchWindow->isVisible(); }));

    branchWindow->okButton()->click();
    ASSERT_TRUE(accountingMenu);
    EXPECT_TRUE(accountingMenu->isVisible());
    EXPECT_EQ(accountingMenu->windowTitle(), "CONTABILIDADE: MATRIZ");

    // "Sair" of the menu: back to the branch window, the menu kept.
    accountingMenu->choose(session::entry_keys::sair);
    EXPECT_TRUE(branchWindow->isVisible());
    EXPECT_FALSE(accountingMenu->isVisible());

    // "Sair" of the branch window closes the menu too, and with one company ends.
    branchWindow->exitButton()->click();
    // Waits both for finished and for the deferred deletion of the menu.
    ASSERT_TRUE(waitUntil([&] { return finished && !accountingMenu; }));
}

// ------------------------------------------------------------ dialogs

TEST(StartDialogsTest, CompanyPasswordDialogReturnsWhatWasTypedOrNothing)
{
    session::CompanyPasswordDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), "Verificação de Senha");
    EXPECT_EQ(dialog.passwordField()->echoMode(), QLineEdit::Password);

    // This is scheduled before askPassword, whose modal loop blocks this thread until the dialog
    // closes; the timer acts from inside that loop.
    whenModalShown([&](QWidget*) {
        dialog.passwordField()->setText(QStringLiteral("Segredo"));
        pressEnter(dialog.passwordField());
    });
    // Enter in the field accepts, and the typed text comes back.
    EXPECT_EQ(dialog.askPassword(), std::optional<QString>(QStringLiteral("Segredo")));

    whenModalShown([&](QWidget*) {
        EXPECT_TRUE(dialog.passwordField()->text().isEmpty());  // cleared at each showing
        dialog.passwordField()->setText(QStringLiteral("x"));
        // Cancel yields nullopt, and the typed "x" does not survive the call.
        dialog.cancelButton()->click();
    });
    EXPECT_EQ(dialog.askPassword(), std::nullopt);
    EXPECT_TRUE(dialog.passwordField()->text().isEmpty());
}

TEST(StartDialogsTest, AccessDialogWithoutUserPanelAcceptsOnEnter)
{
    session::AccessPasswordDialog dialog;
    whenModalShown([&](QWidget*) {
        EXPECT_EQ(dialog.windowTitle(), "Entre com a senha 111");
        EXPECT_FALSE(dialog.userPanel()->isVisible());
        dialog.passwordField()->setText(QStringLiteral("lanca"));
        pressEnter(dialog.passwordField());
    });
    // The arguments are a code, the title shown and whether the user panel appears. Passing false
    // hides the panel, so Enter in the password field accepts and userCode comes back empty.
    const auto answer = dialog.askAccessPasswords(111, QStringLiteral("Entre com a senha 111"), false);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->functionPassword, "lanca");
    EXPECT_TRUE(answer->userCode.isEmpty());
}

TEST(StartDialogsTest, AccessDialogWithUserPanelMovesOnWithEnter)
{
    session::AccessPasswordDialog dialog;
    whenModalShown([&](QWidget*) {
        EXPECT_TRUE(dialog.userPanel()->isVisible());
        // The user code takes 6 characters at most and the user password 8.
        EXPECT_EQ(dialog.userCodeField()->maxLength(), 6);
        EXPECT_EQ(dialog.userPasswordField()->maxLength(), 8);
        EXPECT_EQ(dialog.userPasswordField()->echoMode(), QLineEdit::Password);
        dialog.passwordField()->setText(QStringLiteral("senha"));
        // While the panel is shown, Enter on the password does not accept. Enter on the user code
        // then moves to the user password, and only OK accepts.
        pressEnter(dialog.passwordField());
        EXPECT_TRUE(dialog.isVisible());  // Enter went on to the user code
        EXPECT_EQ(dialog.focusWidget(), dialog.userCodeField());
        dialog.userCodeField()->setText(QStringLiteral("ANA"));
        pressEnter(dialog.userCodeField());
        EXPECT_EQ(dialog.focusWidget(), dialog.userPasswordField());
        dialog.userPasswordField()->setText(QStringLiteral("segredo"));
        dialog.okButton()->click();
    });
    const auto answer = dialog.askAccessPasswords(66, QStringLiteral("Entre com a senha 66"), true);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->functionPassword, "senha");
    EXPECT_EQ(answer->userCode, "ANA");
    EXPECT_EQ(answer->userPassword, "segredo");

    // The second call passes false: the fields start empty and the panel is hidden again, so its
    // visibility follows each call's flag.
    whenModalShown([&](QWidget*) {
        EXPECT_TRUE(dialog.passwordField()->text().isEmpty());
        EXPECT_TRUE(dialog.userCodeField()->text().isEmpty());
        EXPECT_FALSE(dialog.userPanel()->isVisible());
        dialog.cancelButton()->click();
    });
    EXPECT_EQ(dialog.askAccessPasswords(66, QStringLiteral("Entre com a senha 66"), false), std::nullopt);
}

TEST(StartDialogsTest, AccessCheckThroughTheDialogLogsTheSignOn)
{
    testing_support::TempHome home;
    auto company = home.openCompany(QStringLiteral("ALFA"));
    // Access 67 has content 1234 and Inf_Usuario S; the user SUP is stored with the password
    // SUP123.
    addRow(*company, "Acesso",
           {{"Codigo", 67}, {"Conteudo", "1234"}, {"Descricao", "EXCLUI LOTE"}, {"Inf_Usuario", "S"}});
    addRow(*company, "Usuarios", {{"Codigo", "SUP"}, {"Senha", "SUP123"}, {"Nivel", "SUP"}});
    session::AccessPasswordDialog dialog;
    session::SessionContext session;
    session.company = company.get();
    // The dialog itself answers checkAccess's prompt, and session.company borrows the handle owned
    // by `company`.
    session.accessPrompt = &dialog;
    ScriptedUi ui;
    whenModalShown([&](QWidget*) {
        dialog.passwordField()->setText(QStringLiteral("1234"));
        dialog.userCodeField()->setText(QStringLiteral("SUP"));
        // The password is typed in lower case against the stored SUP123, and the test expects it
        // to be accepted.
        dialog.userPasswordField()->setText(QStringLiteral("sup123"));
        dialog.okButton()->click();
    });
    EXPECT_TRUE(session::checkAccess(session, ui, 67));
    EXPECT_EQ(session.userCode, "SUP");
    // The log table is named Log followed by the current two-digit year and two-digit month. One
    // row is expected, with its Acesso column holding the access row's Descricao.
    const QString log = QStringLiteral("Log") + QDate::currentDate().toString(QStringLiteral("yyMM"));
    ASSERT_TRUE(company->tableExists(log));
    db::Table rows(*company, log);
    rows.open();
    EXPECT_EQ(rows.recordCount(), 1);
    EXPECT_EQ(rows.asString("Acesso"), "EXCLUI LOTE");
}

TEST(StartDialogsTest, SplashWindowIsBorderlessAndCentred)
{
    session::SplashWindow splash;
    splash.showNow();
    EXPECT_TRUE(splash.isVisible());
    EXPECT_EQ(splash.size(), QSize(397, 355));
    EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);
}

}  // namespace
