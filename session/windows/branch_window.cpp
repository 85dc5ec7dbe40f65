/*
 * Builds and runs the "Menu Empresa" window, where the user picks a branch of the chosen company.
 * BranchSelection supplies the list items and decides whether a chosen branch is entered. On entry
 * the window creates the accounting menu through MenuOpener (once, while that menu lives), gives
 * it the module and branch caption, shows it and hides itself. The menu's destruction brings this
 * window back, and closing this window closes every other window except the company window.
 */
#include "session/windows/branch_window.h"

#include "session/session_context.h"
#include "session/windows/top_level_windows.h"
#include "ui/enter_key.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace session {

// Created without a parent; delete-on-close frees it when "Sair" closes it. The hints leave out a
// close button.
BranchWindow::BranchWindow(SessionContext& session, Ui& ui, MenuOpener openMenu, QWidget* companyWindow,
                           BranchSelection::AccessCodeAsker askAccessCode)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint),
      session_(session), ui_(ui), selection_(session, ui, std::move(askAccessCode)), openMenu_(std::move(openMenu)),
      companyWindow_(companyWindow)
{
    setObjectName(QStringLiteral("FoFilial"));
    setWindowTitle(QStringLiteral("Menu Empresa"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(windowWidth, windowHeight);

    auto* label = new QLabel(QStringLiteral("Filial"), this);
    list_ = new QComboBox(this);
    list_->setObjectName(QStringLiteral("cbFilial"));
    list_->setMinimumWidth(320);
    label->setBuddy(list_);
    ui::enterMovesToNextControl(list_);

    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("btOk"));
    ok_->setDefault(true);
    exit_ = new QPushButton(QStringLiteral("Sair"), this);
    exit_->setObjectName(QStringLiteral("btSair"));
    connect(ok_, &QPushButton::clicked, this, &BranchWindow::chooseBranch);
    connect(exit_, &QPushButton::clicked, this, &QWidget::close);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(list_, 1);
    layout->addWidget(ok_);
    layout->addWidget(exit_);
}

void BranchWindow::showEvent(QShowEvent* event)
{
    // The list is filled only while nothing is selected, so showing the window again after the
    // menu keeps the chosen branch.
    if (list_->currentIndex() < 0)
        fillList();
    QWidget::showEvent(event);
}

void BranchWindow::fillList()
{
    list_->clear();
    list_->addItems(selection_.branchItems());
    if (list_->count() > 0)
        list_->setCurrentIndex(0);
}

void BranchWindow::chooseBranch()
{
    // Fills the list when "OK" is used before any show filled it.
    if (list_->currentIndex() < 0 && list_->count() == 0)
        fillList();
    const BranchSelection::Outcome outcome = selection_.choose(list_->currentText());
    // The list's enabled state follows the selection after each attempt, whatever the outcome.
    list_->setEnabled(selection_.listEnabled());
    if (outcome != BranchSelection::Outcome::Entered)
        return;

    // The menu is made only when none is alive; menu_ is a QPointer, so it becomes null once the
    // menu is destroyed and the next "OK" creates a new one.
    if (!menu_ && openMenu_) {
        menu_ = openMenu_(session_, this);
        if (menu_) {
            // Closing the menu frees it and brings this window back.
            connect(menu_, &QObject::destroyed, this, [this] { show(); });
        }
    }
    if (!menu_)
        return;
    // The caption is set on every entry, so choosing another branch updates the menu's title.
    menu_->setWindowTitle(session_.moduleName + QStringLiteral(": ") + session_.branchName);
    menu_->show();
    menu_->raise();
    menu_->activateWindow();
    hide();
}

void BranchWindow::closeEvent(QCloseEvent* event)
{
    // This window and the company window are kept; every other top-level window, the menu
    // included, is closed.
    closeOtherWindows({this, companyWindow_.data()});
    event->accept();
}

}  // namespace session
