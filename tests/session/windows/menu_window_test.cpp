/*
 * Tests the accounting menu window against a function-window registry. An entry is enabled only
 * when its window or preset is registered. Choosing an entry opens one window per key through the
 * registry's factory, or brings the existing one forward. Presets run after showing. Guarded
 * entries ask an access callback or a password. The menu keeps its placement in the ini folder.
 * The fixture fills the session with home, ini folder, module and branch, and collects every
 * registry window at the end.
 */
#include "session/accounting_menu.h"
#include "session/session_context.h"
#include "session/windows/accounting_menu_window.h"
#include "session/windows/function_window_registry.h"
#include "support/scripted_ui.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QPointer>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

namespace keys = session::window_keys;
using session::AccountingMenuWindow;
using session::FunctionWindowRegistry;

// Windows freed with deleteLater are only deleted once DeferredDelete events are sent. Sending
// them explicitly lets a test check a QPointer straight away, without a running event loop.
void processDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Stands in for the window of the settlement postings: a check box and the
// option the "Le Baixas" preset sets.
class SettlementWindow : public QWidget {
public:
    // The check box starts checked so a test can see the Le Baixas preset clear it.
    SettlementWindow()
    {
        setWindowTitle("Gravacao das duplicatas na contabilidade");
        writeReceivables = new QCheckBox("Gravar Duplicatas", this);
        writeReceivables->setChecked(true);
        settlements = new QRadioButton("Baixas", this);
    }
    QCheckBox* writeReceivables;
    QRadioButton* settlements;
};

class MenuWindowTest : public ::testing::Test {
protected:
    MenuWindowTest()
    {
        session.homeFolder = home.path();
        session.iniFolder = home.filePath("ini");
        session.moduleName = "CONTABILIDADE";
        session.branchName = "Matriz";
    }

    // Function windows can outlive a menu, so they are closed and their deferred deletions run
    // before the registry and session are destroyed.
    ~MenuWindowTest() override
    {
        registry.closeAll();
        processDeletes();
    }

    // Registers a plain window for a key, counting the windows it creates.
    void registerCounting(const QString& key, const QString& caption)
    {
        // Each call of the factory adds one to created[key], which is how tests tell a reused
        // window from a new one.
        registry.registerWindow(key, [this, key, caption](session::SessionContext&, Ui&, QWidget* parent) {
            ++created[key];
            auto* window = new QWidget(parent);
            window->setWindowTitle(caption);
            return window;
        });
    }

    std::unique_ptr<AccountingMenuWindow> makeMenu()
    {
        // The access callback records each number it is asked with and returns accessAnswer. Tests
        // can flip that answer to refuse or allow guarded entries.
        return std::make_unique<AccountingMenuWindow>(session, ui, registry, [this](int number) {
            asked << number;
            return accessAnswer;
        });
    }

    QTemporaryDir home;
    session::SessionContext session;
    ScriptedUi ui;
    FunctionWindowRegistry registry;
    QHash<QString, int> created;
    QList<int> asked;
    bool accessAnswer = true;
};

// The title joins module and branch, and the first size is 800x55. Registering contas also enables
// contasDepreciacao, because both use that window. Entries without a registered window stay
// disabled until refreshEntries() is called after registering one.
TEST_F(MenuWindowTest, EntriesWithoutWindowOrActionAreDisabled)
{
    registerCounting(keys::contas, "Velkor - Cadastro de Contas");
    auto menu = makeMenu();
    menu->show();
    EXPECT_EQ(menu->windowTitle(), "CONTABILIDADE: Matriz");
    EXPECT_EQ(menu->geometry().size(), QSize(800, 55));

    EXPECT_TRUE(menu->entryAction("contas")->isEnabled());
    EXPECT_TRUE(menu->entryAction("contasDepreciacao")->isEnabled());
    EXPECT_TRUE(menu->entryAction("sair")->isEnabled());
    for (const char* key : {"historicos", "moeda", "tabelaCompras", "valorMoeda", "movimento"})
        EXPECT_FALSE(menu->entryAction(key)->isEnabled()) << key;

    registerCounting(keys::movimento, "Movimento da Contabilidade");
    menu->refreshEntries();
    EXPECT_TRUE(menu->entryAction("movimento")->isEnabled()) << "live once its window is registered";
}

// A new menu is built for each branch variant. The entry excluiLancamentosConta310 is visible only
// for 8, exportaContasImobilizado only for 141, and transfereLancamentos for every variant.
TEST_F(MenuWindowTest, VariantEntriesAreShownForTheirCodeOnly)
{
    for (int variant : {0, 8, 141}) {
        session.branchVariant = variant;
        auto menu = makeMenu();
        menu->show();
        EXPECT_EQ(menu->entryAction("excluiLancamentosConta310")->isVisible(), variant == 8) << variant;
        EXPECT_EQ(menu->entryAction("exportaContasImobilizado")->isVisible(), variant == 141) << variant;
        EXPECT_TRUE(menu->entryAction("transfereLancamentos")->isVisible());
    }
}

// Choosing again while the window is minimized restores that same window, and the factory count
// stays 1. Once the window is closed and deleted, the registry drops it, so the next choice calls
// the factory a second time.
TEST_F(MenuWindowTest, OneWindowPerFunctionBroughtForwardAndRecreatedAfterClosing)
{
    registerCounting(keys::historicos, "Cadastro de Historicos");
    auto menu = makeMenu();
    menu->show();

    menu->entryAction("historicos")->trigger();
    QPointer<QWidget> first = registry.liveWindow(keys::historicos);
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isVisible());
    first->showMinimized();
    menu->choose("historicos");
    EXPECT_EQ(created[keys::historicos], 1);
    EXPECT_EQ(registry.liveWindow(keys::historicos), first.data());
    EXPECT_FALSE(first->isMinimized());

    first->close();
    processDeletes();
    EXPECT_FALSE(first) << "a closed window is freed";
    EXPECT_EQ(registry.liveWindow(keys::historicos), nullptr);
    menu->choose("historicos");
    EXPECT_EQ(created[keys::historicos], 2);
}

// Both entries use the window under keys::contas, so the factory runs once. The depreciation entry
// sets its own caption, and choosing contas afterwards does not set the caption back.
TEST_F(MenuWindowTest, AccountsAndDepreciationAccountsShareTheRegisterAndItsCaption)
{
    registerCounting(keys::contas, "Velkor - Cadastro de Contas");
    auto menu = makeMenu();
    menu->choose("contas");
    QWidget* window = registry.liveWindow(keys::contas);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "Velkor - Cadastro de Contas");

    menu->choose("contasDepreciacao");
    EXPECT_EQ(registry.liveWindow(keys::contas), window);
    EXPECT_EQ(window->windowTitle(), "Cadastro de Contas de Depreciação");
    menu->choose("contas");
    EXPECT_EQ(window->windowTitle(), "Cadastro de Contas de Depreciação") << "the caption stays until set again";
    EXPECT_EQ(created[keys::contas], 1);
}

// leBaixas stays disabled until its preset is registered and refreshEntries() runs. Choosing it
// creates and shows the shared window, then runs the preset once, which sees the window already
// visible. leDuplicatas reuses the window without running a preset, so the cleared check box stays
// cleared.
TEST_F(MenuWindowTest, SettlementsPresetTheSharedReceivablesWindow)
{
    registry.registerWindow(keys::gravaDuplicatas,
                            [](session::SessionContext&, Ui&, QWidget*) { return new SettlementWindow; });
    auto menu = makeMenu();
    menu->show();
    EXPECT_TRUE(menu->entryAction("leDuplicatas")->isEnabled());
    EXPECT_FALSE(menu->entryAction("leBaixas")->isEnabled()) << "its preset is not registered yet";

    QList<bool> visibleWhenPreset;
    registry.registerPreset(session::entry_keys::leBaixas, [&](QWidget* w) {
        auto* window = static_cast<SettlementWindow*>(w);
        visibleWhenPreset << window->isVisible();
        window->writeReceivables->setChecked(false);
        window->settlements->setChecked(true);
    });
    menu->refreshEntries();
    ASSERT_TRUE(menu->entryAction("leBaixas")->isEnabled());

    menu->choose("leBaixas");
    auto* window = static_cast<SettlementWindow*>(registry.liveWindow(keys::gravaDuplicatas));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(visibleWhenPreset, QList<bool>{true}) << "the preset runs after showing";
    EXPECT_FALSE(window->writeReceivables->isChecked());
    EXPECT_TRUE(window->settlements->isChecked());

    menu->choose("leDuplicatas");
    EXPECT_EQ(registry.liveWindow(keys::gravaDuplicatas), window);
    EXPECT_FALSE(window->writeReceivables->isChecked()) << "left as Le Baixas left it";
    EXPECT_EQ(visibleWhenPreset.size(), 1);
}

// While access is refused, movimento asks number 111 and apagaLancamentosPeriodo asks 179, and
// neither creates a window. corrigeFactoring asks for a password through the UI instead; a wrong
// one opens nothing, the expected one opens the window.
TEST_F(MenuWindowTest, RefusedGuardOpensNothing)
{
    registerCounting(keys::movimento, "Movimento da Contabilidade");
    registerCounting(keys::apagaLancamentosPeriodo, "Apaga lancaçentos de um período");
    registerCounting(keys::corrigeFactoring, "Corrige Lançamentos Contas Receber Factoring");
    auto menu = makeMenu();

    accessAnswer = false;
    menu->choose("movimento");
    menu->choose("apagaLancamentosPeriodo");
    EXPECT_EQ(asked, QList<int>({111, 179}));
    EXPECT_EQ(registry.liveWindow(keys::movimento), nullptr);
    EXPECT_EQ(registry.liveWindow(keys::apagaLancamentosPeriodo), nullptr);
    EXPECT_EQ(created.value(keys::movimento), 0);

    ui.expectInput("senha", QString("errada"));
    menu->choose("corrigeFactoring");
    EXPECT_EQ(registry.liveWindow(keys::corrigeFactoring), nullptr);

    accessAnswer = true;
    menu->choose("movimento");
    EXPECT_NE(registry.liveWindow(keys::movimento), nullptr);
    ui.expectInput("senha", QString("plomvarek"));
    menu->choose("corrigeFactoring");
    EXPECT_NE(registry.liveWindow(keys::corrigeFactoring), nullptr);
}

// The single-shot timer records isModal() and rejects the dialog once it is running. modal holds
// both entries right after the two choose() calls, so each call returns only after its dialog
// ended. The factory runs each time, and no export window stays registered.
TEST_F(MenuWindowTest, ExportIsANewModalWindowEachTime)
{
    int made = 0;
    QList<bool> modal;
    QList<QPointer<QDialog>> dialogs;
    registry.registerWindow(keys::exportaMovimentos, [&](session::SessionContext&, Ui&, QWidget* parent) {
        ++made;
        auto* dialog = new QDialog(parent);
        dialog->setWindowTitle("Velkor - Exportação de Movimentos Contábeis :");
        dialogs << dialog;
        QTimer::singleShot(0, dialog, [&modal, dialog] {
            modal << dialog->isModal();
            dialog->reject();
        });
        return dialog;
    });
    auto menu = makeMenu();
    menu->show();
    menu->choose("exportaMovimentos");
    menu->choose("exportaMovimentos");
    EXPECT_EQ(made, 2);
    EXPECT_EQ(modal, QList<bool>({true, true}));
    for (const QPointer<QDialog>& dialog : dialogs)
        EXPECT_FALSE(dialog) << "freed when closed";
    EXPECT_EQ(registry.liveWindow(keys::exportaMovimentos), nullptr);
}

// release() gives up the unique_ptr because closing the menu deletes it; the QPointer tracks that.
// Sair hides the menu and asks once for the branch window. The close box asks again and frees the
// menu. The function window survives both, and the next menu reuses it.
TEST_F(MenuWindowTest, SairHidesAndCloseBoxReleasesTheMenuWhileWindowsStay)
{
    registerCounting(keys::negocios, "Velkor - Cadastro de Negocios");
    auto owned = makeMenu();
    AccountingMenuWindow* menu = owned.release();
    QPointer<AccountingMenuWindow> guard(menu);
    int back = 0;
    QObject::connect(menu, &AccountingMenuWindow::branchWindowRequested, [&back] { ++back; });
    menu->show();
    menu->choose("negocios");
    QPointer<QWidget> window = registry.liveWindow(keys::negocios);

    menu->entryAction("sair")->trigger();
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(back, 1);
    EXPECT_TRUE(guard) << "Sair keeps the menu";
    EXPECT_TRUE(window && window->isVisible());

    menu->show();
    menu->close();
    processDeletes();
    EXPECT_EQ(back, 2);
    EXPECT_FALSE(guard) << "the close box releases the menu";
    EXPECT_TRUE(window) << "function windows outlive the menu";

    // The next menu brings the same window forward.
    auto next = makeMenu();
    next->choose("negocios");
    EXPECT_EQ(created[keys::negocios], 1);
    EXPECT_EQ(registry.liveWindow(keys::negocios), window.data());
}

// By the time the first menu was hidden and destroyed, its placement was written to
// ini/FoMenuFatura.ini. A new menu reports that path and shows again at 700x60.
TEST_F(MenuWindowTest, PlacementIsKeptInTheIniFolder)
{
    {
        auto menu = makeMenu();
        menu->show();
        menu->setGeometry(40, 30, 700, 60);
        menu->hide();
    }
    const QString file = home.filePath("ini/FoMenuFatura.ini");
    EXPECT_TRUE(QFile::exists(file));

    auto menu = makeMenu();
    EXPECT_EQ(menu->placementFilePath(), file);
    menu->show();
    EXPECT_EQ(menu->geometry().size(), QSize(700, 60));
}

}  // namespace
