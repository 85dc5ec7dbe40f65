#pragma once

#include "session/function_guard.h"
#include "session/window_keys.h"

#include <QString>

#include <optional>
#include <vector>

class Ui;

namespace session {

struct SessionContext;

// The accounting menu as data: its menus, submenus and entries in menu
// order. Each entry has a stable key; the window it opens is named by a
// window key, under which the window's own code registers its factory with
// the menu window (see FunctionWindowRegistry). Entries that share a window
// ("Contas" and "Contas de Depreciação", "Le Duplicatas" and "Le Baixas")
// share its window key, and so its single instance.

// The entry keys that later windows refer to (for presets).
namespace entry_keys {
inline const QString contas = QStringLiteral("contas");
inline const QString contasDepreciacao = QStringLiteral("contasDepreciacao");
inline const QString leBaixas = QStringLiteral("leBaixas");
inline const QString leDuplicatas = QStringLiteral("leDuplicatas");
inline const QString movimento = QStringLiteral("movimento");
inline const QString sair = QStringLiteral("sair");
}  // namespace entry_keys

// Settings key of contabil.ini: the access code asked by
// "Corrige Lanç. Contas Receber Factoring".
namespace menu_settings {
inline const QString factoringCorrectionCodeKey = QStringLiteral("Menu/SenhaCorrigeFactoring");
inline const QString factoringCorrectionCodeDefault = QStringLiteral("plomvarek");
}  // namespace menu_settings

enum class MenuAction {
    OpenWindow,  // create the window on first use, else bring it forward
    NoAction,    // an entry without action (shown disabled)
    Exit,        // "Sair": back to the branch window
};

struct MenuGuard {
    enum class Kind { None, AccessCheck, AccessCode };
    Kind kind = Kind::None;
    int functionNumber = 0;  // AccessCheck: the number asked
    QString settingKey;      // AccessCode: where the code is configured
    QString defaultCode;     // AccessCode: the code when the setting is missing
};

struct MenuItem {
    QString key;  // stable entry key; empty for a menu or submenu
    QString caption;
    MenuAction action = MenuAction::OpenWindow;
    QString windowKey;
    QString windowCaption;  // the caption of the window it opens
    // A branch variant code that opens another window in its place.
    std::optional<int> variantWindowCode;
    QString variantWindowKey;
    MenuGuard guard;
    // Shown only when the branch variant code is this value.
    std::optional<int> visibleOnlyForVariant;
    // A new window every time, shown modally and freed afterwards.
    bool modalNewEachTime = false;
    // A caption given to the window before it is shown.
    QString captionBeforeShow;
    // The window's code registers a preset for this entry key, run after
    // the window is shown; the entry is live only once it is registered.
    bool presetAfterShow = false;
    std::vector<MenuItem> submenu;

    bool isSubmenu() const { return !submenu.empty(); }
};

// The top-level menus ("Cadastros", "Atualização", "Consulta",
// "Relatorios", "Utilitarios"), each holding its entries and submenus.
const std::vector<MenuItem>& accountingMenu();

// Every entry (not the menus and submenus), in menu order.
std::vector<const MenuItem*> accountingMenuEntries();

// The entry of that key; nullptr when there is none.
const MenuItem* findMenuEntry(const QString& key);

// The caption the form itself carries.
inline const QString accountingMenuFormCaption = QStringLiteral("Menu da Contabilidade");

// The caption set after branch selection: module name, ": ", branch name.
QString accountingMenuCaption(const SessionContext& session);

// The window key an entry opens for a branch variant code.
QString windowKeyFor(const MenuItem& entry, int branchVariant);

// Whether an entry is shown for a branch variant code.
bool isEntryVisible(const MenuItem& entry, int branchVariant);

// Runs an entry's guard: the access check with its number, or the input
// box "Senha de acesso" whose answer must equal the configured code.
// True when the entry may open its window. accessCheck must be set.
bool passesGuard(const MenuItem& entry, const SessionContext& session, Ui& ui, const FunctionAccessCheck& accessCheck);

}  // namespace session
