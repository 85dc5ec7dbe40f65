// contabil: the desktop program. Wiring only: one copy per desktop session,
// the splash window, the company window and what it opens.

#include "app/gui/function_windows.h"
#include "app/gui/gui_arguments.h"

#include "common/errors.h"
#include "common/windows/message_box_ui.h"
#include "database/engine_error.h"
#include "demo/demo_installation.h"
#include "session/access_check.h"
#include "session/company_selection.h"
#include "session/installation.h"
#include "session/program_settings.h"
#include "session/server_setting.h"
#include "session/session_context.h"
#include "session/windows/access_password_dialog.h"
#include "session/windows/accounting_menu_window.h"
#include "session/windows/branch_window.h"
#include "session/windows/company_window.h"
#include "session/windows/function_window_registry.h"
#include "session/windows/single_instance.h"
#include "session/windows/splash_window.h"
#include "session/windows/top_level_windows.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>

#include <cstdio>

namespace {

// A first start on an empty home folder offers the demonstration installation.
void offerDemoInstallation(const session::Installation& installation, Ui& ui)
{
    // The folder counts as empty when it does not exist or has no entries, hidden ones included;
    // any entry at all skips the offer.
    const QDir home(installation.home());
    if (home.exists() && !home.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        return;
    if (!ui.confirm(QStringLiteral("A pasta %1 ainda não tem uma instalação.\n"
                                   "Criar nela uma instalação de demonstração?")
                        .arg(QDir::toNativeSeparators(installation.home()))))
        return;
    try {
        // If creating the demo fails, the error is shown and start-up continues with whatever the
        // folder then holds.
        demo::createDemoInstallation(installation.home(), {}, ui);
    } catch (const std::exception& e) {
        ui.error(failureText(e));
    }
}

}  // namespace

int main(int argc, char** argv)
{
    // Help needs no screen.
    for (int i = 1; i < argc; ++i) {
        // Help is looked for in the raw argv before QApplication is built, so "--help" prints the
        // usage and returns 0 even without a display. The help flag set by parseGuiArguments is
        // never read afterwards.
        const QByteArray argument(argv[i]);
        if (argument == "--help" || argument == "-h") {
            std::fputs(qPrintable(guiUsageText()), stdout);
            return 0;
        }
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("contabil"));
    // The program does not end when its last window closes. It quits only on
    // CompanyWindow::finished, connected below, so closing the splash before the company window
    // appears does not end the loop.
    QApplication::setQuitOnLastWindowClosed(false);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // Qt's own texts (the Sim/Não and OK/Cancelar of message boxes, the
    // print dialog) in Portuguese, when the translations are installed.
    QTranslator qtTexts;
    // When the translation file is missing, load fails and Qt's own texts stay in their built-in
    // language. qtTexts must stay alive until exec returns, because installTranslator keeps only a
    // pointer to it.
    if (qtTexts.load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);

    // mid(1) drops the program name. A command line that cannot be read prints the error and the
    // usage to stderr and returns 2.
    const GuiArguments arguments = parseGuiArguments(QApplication::arguments().mid(1));
    if (!arguments.error.isEmpty()) {
        std::fprintf(stderr, "%s\n\n%s", qPrintable(arguments.error), qPrintable(guiUsageText()));
        return 2;
    }

    // The single-instance check comes before the splash, so a second copy shows nothing: it asks
    // the first copy to come forward and returns 0.
    session::SingleInstance instance;
    if (!instance.tryBecomePrimary()) {
        instance.notifyPrimary();
        return 0;
    }

    // The splash is shown before the installation, the settings and the server are read. It is
    // destroyed before any message box appears, both on the error path and before the demo offer.
    auto splash = std::make_unique<session::SplashWindow>();
    splash->showNow();

    const session::Installation installation(session::Installation::resolveHome(arguments.home));
    const session::ProgramSettings settings(installation.home());
    MessageBoxUi ui;
    // Where the databases live, before any of them opens.
    try {
        // The server must be chosen before the first database opens; if that fails, the program
        // shows the error and returns 1.
        session::useServerOfSettings(settings);
    } catch (const std::exception& e) {
        splash.reset();
        ui.error(failureText(e));
        return 1;
    }
    session::SessionContext session;
    session::AccessPasswordDialog accessDialog;
    // The session reaches the access-password dialog through this pointer; the dialog is a local
    // of main, so it lasts until exec returns.
    session.accessPrompt = &accessDialog;
    session::CompanySelection selection(session, installation, settings, ui);

    // printing and registry are declared before the lambdas and the company window that refer to
    // them, so they are destroyed after those.
    SessionPrinting printing;
    session::FunctionWindowRegistry registry;
    registerFunctionWindows(registry, printing);
    // Every menu window gets this check. It captures the session and the ui by reference and
    // passes the function number on to checkAccess.
    const session::FunctionAccessCheck accessCheck = [&session, &ui](int functionNumber) {
        return session::checkAccess(session, ui, functionNumber);
    };
    // Each menu is created with new and no parent. Its branchWindowRequested signal shows again
    // the branch window it was opened from.
    const session::BranchWindow::MenuOpener openMenu = [&](session::SessionContext& signedOn,
                                                           QWidget* branchWindow) -> QWidget* {
        auto* menu = new session::AccountingMenuWindow(signedOn, ui, registry, accessCheck);
        QObject::connect(menu, &session::AccountingMenuWindow::branchWindowRequested, branchWindow, &QWidget::show);
        return menu;
    };
    // The branch window's parent is the company window, so Qt deletes it along with the company
    // window.
    const session::CompanyWindow::BranchWindowOpener openBranchWindow = [&](QWidget* companyWindow) -> QWidget* {
        auto* branchWindow = new session::BranchWindow(session, ui, openMenu, companyWindow);
        branchWindow->show();
        return branchWindow;
    };

    // The first flag is true whenever any positional argument was given, not only the Os_Exec
    // form; osExecCode is set only by that form.
    session::CompanyWindow companyWindow(selection, ui, {!arguments.positional.isEmpty(), arguments.osExecCode},
                                         openBranchWindow);
    QObject::connect(&companyWindow, &session::CompanyWindow::finished, &app, &QCoreApplication::quit);
    // A second copy's notifyPrimary arrives here as raiseRequested, and brings this copy's windows
    // forward.
    QObject::connect(&instance, &session::SingleInstance::raiseRequested, &app, [] { session::bringWindowsForward(); });

    splash.reset();
    // The demo offer comes after the splash is gone and before the company window starts, so a
    // demo created here is in place when the company window reads the installation.
    offerDemoInstallation(installation, ui);
    // After the loop has started, so that ending at once (a wrong company
    // password, a single company closed) ends the loop.
    QTimer::singleShot(0, &companyWindow, &session::CompanyWindow::start);
    // exec returns once CompanyWindow::finished has called quit.
    return QApplication::exec();
}
