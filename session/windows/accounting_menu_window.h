#pragma once

#include "session/accounting_menu.h"
#include "session/function_guard.h"

#include <QHash>
#include <QMainWindow>
#include <QString>

class QAction;
class QMenu;
class Ui;

namespace session {

class FunctionWindowRegistry;
struct SessionContext;

// The accounting menu: a thin bar at the top of the screen whose menus open
// the function windows. The program creates it after branch selection and
// shows it; "Sair" hides it and the close box releases it, both asking for
// the branch window (branchWindowRequested). Entries whose window has no
// factory in the registry (or whose preset is missing) are disabled, as are
// the entries without action; the variant-only entries are shown for their
// branch variant code only.
//
// Its placement is kept in "FoMenuFatura.ini" in the session's ini folder
// (created when missing).
class AccountingMenuWindow : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int defaultLeft = 0;
    static constexpr int defaultTop = 0;
    static constexpr int defaultWidth = 800;
    static constexpr int defaultHeight = 55;
    // Its placement file is "<placementName>.ini" in the ini folder.
    static constexpr const char* placementName = "FoMenuFatura";

    AccountingMenuWindow(SessionContext& session, Ui& ui, FunctionWindowRegistry& registry,
                         FunctionAccessCheck accessCheck, QWidget* parent = nullptr);
    ~AccountingMenuWindow() override;

    // The menu action of an entry key; null for an unknown key.
    QAction* entryAction(const QString& entryKey) const;
    // Does what a click on the entry does.
    void choose(const QString& entryKey);
    // Sets visibility and enabled state of every entry for the session's
    // branch variant code and the windows registered now (done at show).
    void refreshEntries();

    QString placementFilePath() const;

signals:
    // "Sair" or the close box: the branch window is to be shown again.
    void branchWindowRequested();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus(const std::vector<MenuItem>& items, QMenu* into);
    void openWindow(const MenuItem& entry);
    void restorePlacement();
    void savePlacement() const;

    SessionContext& session_;
    Ui& ui_;
    FunctionWindowRegistry& registry_;
    FunctionAccessCheck accessCheck_;
    QHash<QString, QAction*> actions_;
    bool placementRestored_ = false;
};

}  // namespace session
