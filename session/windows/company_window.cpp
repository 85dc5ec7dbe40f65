/*
 * Drives the company selection window. The constructor builds a read-only, single-row-selection
 * grid, the OK and Sair buttons and a single-shot timer. start() refills the grid from
 * CompanySelection and arms the timer, and onTimer then asks the selection which step to take.
 * chooseCompany passes the password asker to CompanySelection::choose and, on success, opens the
 * branch window; when that window is destroyed, start() runs again. endProgram runs only once,
 * guarded by ended_, and closes every other top-level window before emitting finished().
 */
#include "session/windows/company_window.h"

#include "session/windows/company_password_dialog.h"
#include "session/windows/top_level_windows.h"
#include "ui/enter_key.h"
#include "ui/named_button.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace session {

CompanyWindow::CompanyWindow(CompanySelection& selection, Ui& ui, CommandLine commandLine,
                             BranchWindowOpener openBranchWindow, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint), selection_(selection), ui_(ui),
      commandLine_(std::move(commandLine)), openBranchWindow_(std::move(openBranchWindow))
{
    setObjectName(QStringLiteral("FoEmpresa"));
    setWindowTitle(QStringLiteral("Seleção da Empresa"));
    setFixedSize(windowWidth, windowHeight);

    // The grid starts with no rows; fillGrid sets the row count from the selection each time.
    grid_ = new QTableWidget(0, 2, this);
    grid_->setObjectName(QStringLiteral("grEmpresas"));
    grid_->setHorizontalHeaderLabels({QStringLiteral("Codigo"), QStringLiteral("Nome")});
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->setColumnWidth(0, 70);
    // A double-click chooses just like OK; the clicked cell is not passed on because chooseCompany
    // reads the grid's current row.
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this] { chooseCompany(); });
    ui::enterMovesToNextControl(grid_);

    ok_ = ui::namedButton(QStringLiteral("OK"), "btOk", this);
    ok_->setDefault(true);
    exit_ = ui::namedButton(QStringLiteral("Sair"), "btSair", this);
    connect(ok_, &QPushButton::clicked, this, &CompanyWindow::chooseCompany);
    connect(exit_, &QPushButton::clicked, this, &QWidget::close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_);
    layout->addLayout(ui::buttonsAtRight({ok_, exit_}));

    timer_.setSingleShot(true);
    timer_.setInterval(defaultTimerMs);
    connect(&timer_, &QTimer::timeout, this, &CompanyWindow::onTimer);

    // By default each request builds a fresh modal dialog parented to this window and ignores the
    // row; setPasswordAsker replaces this lambda.
    askPassword_ = [this](const CompanyRow&) {
        CompanyPasswordDialog dialog(this);
        return dialog.askPassword();
    };
}

void CompanyWindow::start()
{
    // After endProgram nothing restarts, so a branch window destroyed late cannot bring the list
    // back.
    if (ended_)
        return;
    // Undoes the setEnabled(false) done by openBranchWindow and restores a minimised window before
    // the list is refilled.
    setEnabled(true);
    setWindowState(windowState() & ~Qt::WindowMinimized);
    selection_.prepare();
    fillGrid();
    timer_.start();
    // started_ makes the Os_Exec code apply only on the first start; restarts after the branch
    // window closes go through the timer instead.
    const bool firstStart = !started_;
    started_ = true;
    if (firstStart && commandLine_.osExecCode) {
        selection_.positionOnCode(*commandLine_.osExecCode);
        // The timer is stopped before choosing so it cannot fire a second decision on top of this
        // one.
        timer_.stop();
        chooseCompany();
    }
}

void CompanyWindow::onTimer()
{
    timer_.stop();
    switch (selection_.timerStep()) {
    case CompanySelection::TimerStep::ShowList:
        // The last-login row is positioned before refilling, so fillGrid selects that row.
        selection_.positionOnLastLogin();
        fillGrid();
        bringIntoSight();
        break;
    case CompanySelection::TimerStep::ChooseAtOnce:
        chooseCompany();
        break;
    case CompanySelection::TimerStep::EndProgram:
        endProgram();
        break;
    }
}

void CompanyWindow::fillGrid()
{
    const QList<CompanyRow>& companies = selection_.companies();
    grid_->setRowCount(static_cast<int>(companies.size()));
    // For example, codigo 7 is shown as "007" in column 0, and the name goes in column 1.
    for (int row = 0; row < companies.size(); ++row) {
        // The company code is shown with three digits ("000").
        grid_->setItem(row, 0,
                       new QTableWidgetItem(QStringLiteral("%1").arg(companies[row].codigo, 3, 10, QLatin1Char('0'))));
        grid_->setItem(row, 1, new QTableWidgetItem(companies[row].nome));
    }
    // No row is selected when the list is empty; otherwise the selection's current index is
    // highlighted.
    if (!companies.isEmpty())
        grid_->selectRow(selection_.currentIndex());
}

void CompanyWindow::bringIntoSight()
{
    // Places the window at x = 162 and keeps its y, except that a y above the screen top becomes
    // 0.
    move(leftInSight, y() < 0 ? 0 : y());
    show();
    raise();
    activateWindow();
    grid_->setFocus();
}

void CompanyWindow::chooseCompany()
{
    // Guards against a second choice while a branch window is open or after the program has ended.
    if (ended_ || branchWindow_)
        return;
    timer_.stop();
    // The grid row is used only when the window is visible; when it is hidden (Os_Exec, or a
    // choice made at once), the selection's own current index stands.
    if (isVisible() && grid_->currentRow() >= 0)
        selection_.setCurrentIndex(grid_->currentRow());

    switch (selection_.choose(askPassword_)) {
    case CompanySelection::Choice::WrongPassword:
        // A wrong password ends the whole program rather than offering another try.
        endProgram();
        return;
    case CompanySelection::Choice::Failed:
        // With a list to choose from the user may pick another company.
        if (selection_.companyCount() > 1) {
            fillGrid();
            bringIntoSight();
        } else {
            endProgram();
        }
        return;
    case CompanySelection::Choice::Chosen:
        openBranchWindow();
        return;
    }
}

void CompanyWindow::openBranchWindow()
{
    // The window hides only when the program was started without arguments; otherwise it stays
    // visible but disabled.
    if (!commandLine_.hasArguments)
        hide();
    setEnabled(false);
    // A missing opener, or one that returns null, makes the window start over at once.
    branchWindow_ = openBranchWindow_ ? openBranchWindow_(this) : nullptr;
    if (!branchWindow_) {
        start();
        return;
    }
    // Queued: the branch window is half destroyed when it signals.
    connect(
        branchWindow_, &QObject::destroyed, this, [this] { start(); }, Qt::QueuedConnection);
}

void CompanyWindow::endProgram()
{
    if (ended_)
        return;
    ended_ = true;
    timer_.stop();
    closeOtherWindows({this});
    hide();
    emit finished();
}

void CompanyWindow::closeEvent(QCloseEvent* event)
{
    // Every close, Sair included, ends the program; a second endProgram call returns at once.
    endProgram();
    event->accept();
}

}  // namespace session
