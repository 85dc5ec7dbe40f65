#pragma once

#include "session/branch_selection.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QComboBox;
class QPushButton;
class Ui;

namespace session {

struct SessionContext;

// "Menu Empresa": the choice of the branch of the chosen company. It has no
// close box: "Sair" closes it, which closes every function window and the
// menu, frees it, and so returns to the company window. "OK" on a branch
// that passes its checks opens the accounting menu and hides this window;
// the menu brings it back ("Sair" of the menu, or closing the menu).
class BranchWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int windowWidth = 535;
    static constexpr int windowHeight = 84;

    // Creates the accounting menu for the signed-on session. The branch
    // window sets the menu's caption, shows it and shows itself again when
    // the menu is destroyed; the menu asks for the branch window with show().
    using MenuOpener = std::function<QWidget*(SessionContext& session, QWidget* branchWindow)>;

    BranchWindow(SessionContext& session, Ui& ui, MenuOpener openMenu, QWidget* companyWindow = nullptr,
                 BranchSelection::AccessCodeAsker askAccessCode = {});

    // "OK".
    void chooseBranch();

    QComboBox* branchList() const { return list_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* exitButton() const { return exit_; }
    QWidget* menuWindow() const { return menu_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void fillList();

    SessionContext& session_;
    Ui& ui_;
    BranchSelection selection_;
    MenuOpener openMenu_;
    QPointer<QWidget> companyWindow_;
    QPointer<QWidget> menu_;
    QComboBox* list_;
    QPushButton* ok_;
    QPushButton* exit_;
};

}  // namespace session
