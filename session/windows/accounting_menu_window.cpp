/*
 * Builds and runs the accounting menu bar from the accountingMenu() tree, keeping a QAction for
 * each leaf entry keyed by the entry key. refreshEntries sets visibility from the branch variant
 * and enabled state from the function window registry; it runs at construction and at each show. A
 * chosen entry is checked again, passed through the access guard, and then opened either as a new
 * modal window or as the single instance, with an optional preset run afterwards. Placement is
 * restored on the first show, saved on each hide, and a close frees the window and asks for the
 * branch window.
 */
#include "session/windows/accounting_menu_window.h"

#include "common/errors.h"
#include "common/ui_port.h"
#include "database/engine_error.h"
#include "session/session_context.h"
#include "session/windows/function_window_registry.h"
#include "ui/layout_file.h"
#include "ui/window_placement.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QMenu>
#include <QMenuBar>

#include <exception>
#include <stdexcept>

namespace session {

namespace {

// The session's ini folder when set, else "ini" under the home folder: home "C:/contabil" gives
// "C:/contabil/ini".
QString iniFolderOf(const SessionContext& session)
{
    if (!session.iniFolder.isEmpty())
        return session.iniFolder;
    return QDir(session.homeFolder).filePath(QStringLiteral("ini"));
}

}  // namespace

AccountingMenuWindow::AccountingMenuWindow(SessionContext& session, Ui& ui, FunctionWindowRegistry& registry,
                                           FunctionAccessCheck accessCheck, QWidget* parent)
    : QMainWindow(parent), session_(session), ui_(ui), registry_(registry), accessCheck_(std::move(accessCheck))
{
    // Without an access check no guarded entry could be opened, so construction fails at once.
    if (!accessCheck_)
        throw std::invalid_argument("the accounting menu needs an access check");
    setObjectName(QStringLiteral("FoMenuFatura"));
    setWindowTitle(session.moduleName.isEmpty() ? accountingMenuFormCaption : accountingMenuCaption(session));
    setGeometry(defaultLeft, defaultTop, defaultWidth, defaultHeight);
    // Creates the ini folder when missing, so saving the placement later can write its file.
    QDir().mkpath(iniFolderOf(session));

    for (const MenuItem& menu : accountingMenu()) {
        QMenu* top = menuBar()->addMenu(menu.caption);
        buildMenus(menu.submenu, top);
    }
    refreshEntries();
}

AccountingMenuWindow::~AccountingMenuWindow() = default;

// Recurses into submenus; only leaf items get an action, an object name and a place in actions_. A
// repeated key overwrites the earlier action in actions_, so lookups find the last one.
void AccountingMenuWindow::buildMenus(const std::vector<MenuItem>& items, QMenu* into)
{
    for (const MenuItem& item : items) {
        if (item.isSubmenu()) {
            buildMenus(item.submenu, into->addMenu(item.caption));
            continue;
        }
        QAction* action = into->addAction(item.caption);
        action->setObjectName(item.key);
        actions_.insert(item.key, action);
        const QString key = item.key;
        // The key is copied into the lambda so each action calls choose with its own entry key.
        connect(action, &QAction::triggered, this, [this, key] { choose(key); });
    }
}

QAction* AccountingMenuWindow::entryAction(const QString& entryKey) const
{
    return actions_.value(entryKey);
}

// Entries with no action in the bar are skipped. Exit is always enabled and NoAction never is; an
// OpenWindow entry is enabled only when the registry has the window for the session's variant key
// and, for preset entries, the preset too.
void AccountingMenuWindow::refreshEntries()
{
    for (const MenuItem* entry : accountingMenuEntries()) {
        QAction* action = actions_.value(entry->key);
        if (action == nullptr)
            continue;
        action->setVisible(isEntryVisible(*entry, session_.branchVariant));
        bool live = false;
        switch (entry->action) {
        case MenuAction::Exit:
            live = true;
            break;
        case MenuAction::NoAction:
            live = false;
            break;
        case MenuAction::OpenWindow:
            live = registry_.hasWindow(windowKeyFor(*entry, session_.branchVariant)) &&
                   (!entry->presetAfterShow || registry_.hasPreset(entry->key));
            break;
        }
        action->setEnabled(live);
    }
}

// An unknown key does nothing; Exit hides the bar before asking for the branch window.
void AccountingMenuWindow::choose(const QString& entryKey)
{
    const MenuItem* entry = findMenuEntry(entryKey);
    if (entry == nullptr)
        return;
    switch (entry->action) {
    case MenuAction::NoAction:
        return;
    case MenuAction::Exit:
        hide();
        emit branchWindowRequested();
        return;
    case MenuAction::OpenWindow:
        openWindow(*entry);
        return;
    }
}

void AccountingMenuWindow::openWindow(const MenuItem& entry)
{
    const QString windowKey = windowKeyFor(entry, session_.branchVariant);
    // The same availability test as refreshEntries is repeated here, because choose can be called
    // for an entry whatever its enabled state.
    if (!registry_.hasWindow(windowKey) || (entry.presetAfterShow && !registry_.hasPreset(entry.key)))
        return;
    try {
        // Any exception from the guard or the registry is caught below and shown to the user
        // instead of leaving the menu handler.
        if (!passesGuard(entry, session_, ui_, accessCheck_))
            return;
        // Modal entries get a new window on every choice; the others reuse the single instance the
        // registry keeps.
        if (entry.modalNewEachTime) {
            registry_.runModal(windowKey, session_, ui_, this);
            return;
        }
        const QString caption = entry.captionBeforeShow;
        // The caption callback runs on the window before it is shown, and only replaces the title
        // when the entry sets a caption.
        QWidget* window = registry_.showSingle(windowKey, session_, ui_, [caption](QWidget* w) {
            if (!caption.isEmpty())
                w->setWindowTitle(caption);
        });
        // The preset runs after the show, on the window that showSingle returned.
        if (entry.presetAfterShow)
            registry_.runPreset(entry.key, window);
    } catch (const std::exception& error) {
        ui_.error(failureText(error));
    }
}

QString AccountingMenuWindow::placementFilePath() const
{
    return ui::layoutFilePath(iniFolderOf(session_), QString::fromLatin1(placementName));
}

void AccountingMenuWindow::restorePlacement()
{
    ui::restoreWindowPlacement(this, iniFolderOf(session_), QString::fromLatin1(placementName));
}

void AccountingMenuWindow::savePlacement() const
{
    if (!ui::saveWindowPlacement(this, iniFolderOf(session_), QString::fromLatin1(placementName)))
        ui_.error(QStringLiteral("Erro ao gravar a posição da janela: ") + placementFilePath());
}

void AccountingMenuWindow::showEvent(QShowEvent* event)
{
    // Placement is restored only once, so a later re-show keeps where the user left the bar;
    // entries are refreshed on every show.
    if (!placementRestored_) {
        placementRestored_ = true;
        restorePlacement();
    }
    refreshEntries();
    QMainWindow::showEvent(event);
}

void AccountingMenuWindow::hideEvent(QHideEvent* event)
{
    // Saved on each hide, which covers both "Sair" (hide) and the close box, since closing hides
    // the window.
    savePlacement();
    QMainWindow::hideEvent(event);
}

void AccountingMenuWindow::closeEvent(QCloseEvent* event)
{
    // Setting delete-on-close here means only the close box frees the bar; "Sair" only hides it.
    // The signal is emitted after the base close handling.
    setAttribute(Qt::WA_DeleteOnClose);
    QMainWindow::closeEvent(event);
    emit branchWindowRequested();
}

}  // namespace session
