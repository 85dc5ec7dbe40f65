/*
 * Builds the Qt window for entering lines by period: a stacked widget with a lines page (paged
 * grid, account and date filters, amount search, action buttons) and a maintenance page holding an
 * EntryPanelWidget. Every action forwards to the BatchEntryByPeriod controller in entry_, mostly
 * inside ui::runShowingError so failures are shown, and then redraws. showLines reloads the grid
 * around the controller's current line, and showPage picks the page from entry_.page(). open must
 * run after construction, since it loads the controller and fills the lists; the registered
 * factory hands open's result to ui::openedOrDeleted.
 */
#include "entries/windows/batch_entry_by_period_window.h"

#include "ui/stacked_pages.h"

#include "common/ui_port.h"
#include "entries/windows/entry_grid_columns.h"
#include "entries/windows/entry_panel_widget.h"
#include "entries/windows/focus_change_action.h"
#include "entries/windows/panel_leave_actions.h"
#include "session/accounting_menu.h"
#include "session/session_context.h"
#include "session/windows/function_window_registry.h"
#include "ui/enter_key.h"
#include "ui/grid_enter_key.h"
#include "ui/named_button.h"
#include "ui/opened_window.h"
#include "ui/run_showing_error.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace entries {

namespace {

const QString caption = QStringLiteral("Movimento da Contabilidade 2");

}  // namespace

// entry_ is declared before the widget pointers, so it exists before the pages are built and their
// lambdas capture it. Both pages are built first because stackPages receives them.
BatchEntryByPeriodWindow::BatchEntryByPeriodWindow(session::SessionContext& session, Ui& ui, const QString& programPath,
                                                   QWidget* parent)
    : QWidget(parent), session_(session), ui_(ui), entry_(session, ui, programPath)
{
    setObjectName(QStringLiteral("foMovContabil2"));
    setWindowTitle(caption);
    linesPage_ = buildLinesPage();
    maintenancePage_ = buildMaintenancePage();
    pages_ = ui::stackPages(this, {linesPage_, maintenancePage_});
    resize(900, 640);
}

BatchEntryByPeriodWindow::~BatchEntryByPeriodWindow() = default;

// ---------------------------------------------------------------- building

QWidget* BatchEntryByPeriodWindow::buildLinesPage()
{
    QVBoxLayout* layout = nullptr;
    auto* page = ui::newPage(this, QStringLiteral("linesPage"), QStringLiteral("Lançamentos"), layout);

    grid_ = new QTableView(page);
    grid_->setObjectName(QStringLiteral("linesGrid"));
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Rows are one text line plus 6 pixels high; a 16-pixel font height gives 22-pixel rows.
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
    ui::enterMovesAlongGridColumns(grid_);
    // The model reads entry_.lines() itself, so after the controller changes its lines the window
    // calls model_->reset rather than refilling it; account names are asked of the controller per
    // code.
    model_ = new PagedGridModel<StoredLine>(
        entry_.lines(), periodLineColumns([this](qint64 code) { return entry_.accountName(code); }), grid_);
    // When the model finds its rows stale it redraws through showLines, which also repositions on
    // the current line.
    model_->onStale = [this] { showLines(); };
    grid_->setModel(model_);
    // Reaching the top of the grid asks the model for earlier rows, since it holds only a page of
    // lines at a time.
    fetchEarlierAtTop(grid_, [this] { return model_->fetchEarlier(); });
    // Moving the grid's current row tells the controller which line is current, by the line's
    // mark. Rows past the loaded lines are ignored. showLines blocks this signal while it sets the
    // current index, so redraws don't loop back here.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& current) {
        if (!current.isValid() || current.row() >= entry_.lines().size())
            return;
        bool found = false;
        // If setCurrentLine throws, found stays false, so an error also leads to a redraw through
        // showLines.
        ui::runShowingError(ui_, [&] { found = entry_.setCurrentLine(entry_.lines().at(current.row()).mark); });
        if (!found)
            showLines();
    });
    layout->addWidget(grid_, 1);

    auto* filters = new QHBoxLayout;
    accountFilter_ = new QComboBox(page);
    accountFilter_->setObjectName(QStringLiteral("accountFilter"));
    accountFilter_->setMinimumContentsLength(47);
    accountFilter_->setFont(QFont(QStringLiteral("Monospace")));
    connect(accountFilter_, &QComboBox::activated, this, &BatchEntryByPeriodWindow::chooseAccount);
    fromDate_ = new QLineEdit(page);
    fromDate_->setObjectName(QStringLiteral("fromDateEdit"));
    // The mask asks for two, two and four digits separated by slashes, with '_' as the blank; the
    // text, blanks included, goes to filterFromDate.
    fromDate_->setInputMask(QStringLiteral("99/99/9999;_"));
    auto* filtrar = ui::namedButton(QStringLiteral("Filtrar"), "filtrarButton", page);
    connect(filtrar, &QPushButton::clicked, this, &BatchEntryByPeriodWindow::filtrar);
    amountSearch_ = new QLineEdit(page);
    amountSearch_->setObjectName(QStringLiteral("amountSearchEdit"));
    // Focusing the amount box first tells the controller, then redraws, so the grid shows whatever
    // the controller changed on entering it.
    new FocusChangeAction(amountSearch_, QEvent::FocusIn, [this] {
        entry_.enterAmountBox();
        showLines();
    });
    auto* localizar = ui::namedButton(QStringLiteral("Localizar"), "localizarButton", page);
    connect(localizar, &QPushButton::clicked, this, &BatchEntryByPeriodWindow::localizar);
    auto* marcar = ui::namedButton(QStringLiteral("Marcar"), "marcarButton", page);
    connect(marcar, &QPushButton::clicked, this, &BatchEntryByPeriodWindow::marcar);
    // In each of the three filter boxes Enter moves to the next control.
    for (QWidget* w : {static_cast<QWidget*>(accountFilter_), static_cast<QWidget*>(fromDate_),
                       static_cast<QWidget*>(amountSearch_)})
        ui::enterMovesToNextControl(w);
    filters->addWidget(new QLabel(QStringLiteral("Conta"), page));
    filters->addWidget(accountFilter_);
    filters->addWidget(new QLabel(QStringLiteral("Data"), page));
    filters->addWidget(fromDate_);
    filters->addWidget(filtrar);
    filters->addWidget(new QLabel(QStringLiteral("Valor"), page));
    filters->addWidget(amountSearch_);
    filters->addWidget(localizar);
    filters->addWidget(marcar);
    filters->addStretch();
    layout->addLayout(filters);

    auto* buttons = new QHBoxLayout;
    auto* incluir = ui::namedButton(QStringLiteral("Incluir"), "incluirButton", page);
    auto* alterar = ui::namedButton(QStringLiteral("Alterar"), "alterarButton", page);
    auto* excluir = ui::namedButton(QStringLiteral("Excluir"), "excluirButton", page);
    auto* fechar = ui::namedButton(QStringLiteral("Fechar"), "fecharButton", page);
    for (QPushButton* b : {incluir, alterar, excluir, fechar})
        buttons->addWidget(b);
    buttons->addStretch();
    connect(incluir, &QPushButton::clicked, this, &BatchEntryByPeriodWindow::incluir);
    connect(alterar, &QPushButton::clicked, this, &BatchEntryByPeriodWindow::alterar);
    connect(excluir, &QPushButton::clicked, this, &BatchEntryByPeriodWindow::excluir);
    connect(fechar, &QPushButton::clicked, this, &QWidget::close);
    layout->addLayout(buttons);

    // F5, F7 and F8 run marcar, incluir and alterar; each of those slots checks for itself that
    // the lines page is current.
    const std::pair<Qt::Key, void (BatchEntryByPeriodWindow::*)()> keys[] = {
        {Qt::Key_F5, &BatchEntryByPeriodWindow::marcar},
        {Qt::Key_F7, &BatchEntryByPeriodWindow::incluir},
        {Qt::Key_F8, &BatchEntryByPeriodWindow::alterar},
    };
    for (const auto& [key, action] : keys) {
        auto* shortcut = new QShortcut(QKeySequence(key), page);
        // WidgetWithChildrenShortcut makes the keys fire only while focus is inside the lines
        // page, not from the maintenance page.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, action);
    }
    return page;
}

QWidget* BatchEntryByPeriodWindow::buildMaintenancePage()
{
    QVBoxLayout* layout = nullptr;
    auto* page = ui::newPage(this, QStringLiteral("maintenancePage"), QStringLiteral("Manutenção"), layout);
    panel_ = new EntryPanelWidget({false, true, true}, page);
    layout->addWidget(panel_);
    auto* buttons = new QHBoxLayout;
    gravar_ = ui::namedButton(QStringLiteral("Gravar"), "gravarButton", page);
    auto* fechar = ui::namedButton(QStringLiteral("Fechar"), "fecharManutencaoButton", page);
    buttons->addStretch();
    buttons->addWidget(gravar_);
    buttons->addWidget(fechar);
    layout->addLayout(buttons);
    layout->addStretch();
    connect(gravar_, &QPushButton::clicked, this, &BatchEntryByPeriodWindow::gravar);
    connect(fechar, &QPushButton::clicked, this, &BatchEntryByPeriodWindow::fecharManutencao);

    // Leaving a panel field goes through leaveField, and the panel receives its bool to accept or
    // refuse the move.
    panel_->leaveAction = [this](PanelField field) { return leaveField(field); };
    connect(panel_, &EntryPanelWidget::accountsRereadAsked, this, &BatchEntryByPeriodWindow::rereadAccounts);
    // Histories are reread together with the other lists, and focus returns to the history code
    // box even when the reread failed.
    connect(panel_, &EntryPanelWidget::historiesRereadAsked, this, [this] {
        ui::runShowingError(ui_, [this] { panel_->readOtherLists(*session_.company, session_.branchCode); });
        panel_->focusField(PanelField::HistoryCode);
    });
    // The focus order comes from the controller; gravar_ is passed with it, so it must already
    // exist here.
    panel_->setFocusOrder(entry_.focusOrder(), gravar_);
    return page;
}

// ---------------------------------------------------------------- opening and closing

bool BatchEntryByPeriodWindow::open()
{
    // Opening the controller and reading the lists share one runShowingError; a failure anywhere
    // stops the rest, and open returns false with the filter and grid left unfilled.
    const bool opened = ui::runShowingError(ui_, [this] {
        entry_.open();
        panel_->setAccounts(entry_.accounts());
        panel_->readOtherLists(*session_.company, session_.branchCode);
    });
    if (!opened)
        return false;
    // Filter choices and the grid are filled only after a successful open; row 0 is selected, then
    // showPage shows whichever page the controller reports.
    accountFilter_->addItems(entry_.accountFilterChoices());
    model_->reset();
    grid_->selectRow(0);
    showPage();
    return true;
}

void BatchEntryByPeriodWindow::closeEvent(QCloseEvent* event)
{
    // Outside Browse mode the controller's fechar runs first; the close is accepted in every case.
    if (entry_.mode() != BatchEntryByPeriod::Mode::Browse)
        entry_.fechar();
    event->accept();
}

// ---------------------------------------------------------------- view

void BatchEntryByPeriodWindow::showLines()
{
    // showCurrentLine lets the controller settle its current line; the model reset after it
    // redraws the grid even when it failed.
    ui::runShowingError(ui_, [this] { entry_.showCurrentLine(); });
    model_->reset();
    const auto current = entry_.currentLine();
    // The row is looked up by the line's id; with no current line, or one not among the loaded
    // lines, indexOf gives -1 and the selection is left as the reset left it.
    const qsizetype row = current ? entry_.lines().indexOf(current->id) : -1;
    if (row < 0)
        return;
    const QModelIndex index = model_->index(static_cast<int>(row), 0);
    // The blocker keeps currentRowChanged from reaching the handler in buildLinesPage, which would
    // call setCurrentLine again.
    const QSignalBlocker block(grid_->selectionModel());
    grid_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    grid_->scrollTo(index);
}

void BatchEntryByPeriodWindow::showPage()
{
    // On the lines page nothing more is refreshed. On the maintenance page the batch fields are
    // editable only while including, and the panel shows the controller's values and focuses the
    // field it names.
    const bool maintenance = entry_.page() == BatchEntryByPeriod::Page::Maintenance;
    pages_->setCurrentWidget(maintenance ? maintenancePage_ : linesPage_);
    if (!maintenance)
        return;
    panel_->setBatchEditable(entry_.mode() == BatchEntryByPeriod::Mode::Including);
    panel_->setCostCentreEnabled(entry_.costCentreEnabled());
    panel_->showPanel(entry_.panel());
    panel_->focusField(entry_.focus());
}

// Focus goes to focusAfter whether or not the reread succeeded.
void BatchEntryByPeriodWindow::rereadAccounts(PanelField focusAfter)
{
    ui::runShowingError(ui_, [this] {
        entry_.rereadAccounts();
        panel_->setAccounts(entry_.accounts());
    });
    panel_->focusField(focusAfter);
}

// Copies the panel into the controller, runs the leave action for the field, and shows the panel
// again so values the action changed appear, even when it refuses the move.
bool BatchEntryByPeriodWindow::leaveField(PanelField field)
{
    panel_->readPanel(entry_.panel());
    const bool accepted = runLeaveAction(entry_, field);
    panel_->showPanel(entry_.panel());
    return accepted;
}

// ---------------------------------------------------------------- actions

void BatchEntryByPeriodWindow::chooseAccount(int item)
{
    // The controller gets the item's text, not its index.
    ui::runShowingError(ui_, [this, item] { entry_.chooseAccount(accountFilter_->itemText(item)); });
    showLines();
}

void BatchEntryByPeriodWindow::filtrar()
{
    ui::runShowingError(ui_, [this] { entry_.filterFromDate(fromDate_->text()); });
    showLines();
}

void BatchEntryByPeriodWindow::localizar()
{
    // searchAmount returns a reference, so the box's text is stored in the controller before
    // localizar runs.
    entry_.searchAmount() = amountSearch_->text();
    ui::runShowingError(ui_, [this] { entry_.localizar(); });
    showLines();
}

void BatchEntryByPeriodWindow::marcar()
{
    // Ignored unless the lines page is current.
    if (entry_.page() != BatchEntryByPeriod::Page::Lines)
        return;
    ui::runShowingError(ui_, [this] { entry_.marcar(); });
    showLines();
}

void BatchEntryByPeriodWindow::incluir()
{
    // The page is redrawn only when the controller accepted the request; the same holds for
    // alterar below.
    if (entry_.page() == BatchEntryByPeriod::Page::Lines && entry_.incluir())
        showPage();
}

void BatchEntryByPeriodWindow::alterar()
{
    if (entry_.page() == BatchEntryByPeriod::Page::Lines && entry_.alterar())
        showPage();
}

void BatchEntryByPeriodWindow::excluir()
{
    bool deleted = false;
    // deleted stays false when excluir throws, so a failed delete leaves the grid untouched.
    ui::runShowingError(ui_, [this, &deleted] { deleted = entry_.excluir(); });
    if (deleted)
        showLines();
}

void BatchEntryByPeriodWindow::gravar()
{
    // Panel values are copied into the controller before saving; when the save is refused, focus
    // goes to the field the controller names.
    panel_->readPanel(entry_.panel());
    if (!entry_.gravar()) {
        panel_->focusField(entry_.focus());
        return;
    }
    // The grid is redrawn only when the controller went back to the lines page; showPage then
    // switches to whichever page it reports.
    if (entry_.page() == BatchEntryByPeriod::Page::Lines)
        showLines();
    showPage();
}

void BatchEntryByPeriodWindow::fecharManutencao()
{
    // The order matters: fechar resets the controller, showLines redraws the grid around its
    // current line, showPage follows its page, and focus returns to the grid.
    entry_.fechar();
    showLines();
    showPage();
    grid_->setFocus();
}

void registerBatchEntryByPeriodWindow(session::FunctionWindowRegistry& registry)
{
    // The factory passes the application's file path as programPath and hands the window to
    // ui::openedOrDeleted with open's result.
    registry.registerWindow(session::window_keys::movimentoPeriodo,
                            [](session::SessionContext& session, Ui& ui, QWidget* parent) -> QWidget* {
                                auto* window = new BatchEntryByPeriodWindow(
                                    session, ui, QCoreApplication::applicationFilePath(), parent);
                                return ui::openedOrDeleted(window, window->open());
                            });
}

}  // namespace entries
