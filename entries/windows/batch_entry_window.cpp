/*
 * Builds the Qt window for entering lines batch by batch: a grid of batch headers with number and
 * date search, a grid of the chosen batch's lines, an EntryPanelWidget in a group box for the line
 * being edited, and a button bar. The BatchEntry controller in entry_ holds the current batch, the
 * mode and the panel values; the BatchGrids in grids_, created by open, supplies the rows of both
 * grids through PagedGridModel. Actions call the controller, then redraw through showBatches,
 * showLines, showPanel and showState. Grid columns and window placement are loaded on open and
 * saved on close under the session's ini folder.
 */
#include "entries/windows/batch_entry_window.h"

#include "common/dates.h"
#include "common/errors.h"
#include "common/ui_port.h"
#include "database/typed_values.h"
#include "entries/entry_lists.h"
#include "entries/entry_texts.h"
#include "entries/windows/entry_grid_columns.h"
#include "entries/windows/entry_panel_widget.h"
#include "entries/windows/focus_change_action.h"
#include "entries/windows/panel_leave_actions.h"
#include "session/accounting_menu.h"
#include "session/session_context.h"
#include "session/windows/function_window_registry.h"
#include "ui/enter_key.h"
#include "ui/grid_columns.h"
#include "ui/grid_enter_key.h"
#include "ui/named_button.h"
#include "ui/opened_window.h"
#include "ui/run_showing_error.h"
#include "ui/window_placement.h"

#include <QCalendarWidget>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace entries {

namespace {

const QString caption = QStringLiteral("Movimento da Contabilidade");

// Grids allow one whole row selected at a time, no editing in place, rows one text line plus 6
// pixels high, and Enter moving along the columns; right clicks raise customContextMenuRequested
// for gridMenu to answer.
QTableView* readOnlyGrid(const QString& name, QWidget* parent)
{
    auto* grid = new QTableView(parent);
    grid->setObjectName(name);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    ui::enterMovesAlongGridColumns(grid);
    return grid;
}

void selectRow(QTableView* grid, qsizetype row)
{
    // Rows out of range, including -1 from size() - 1 on an empty grid, clear the selection
    // instead.
    if (row < 0 || row >= grid->model()->rowCount()) {
        grid->selectionModel()->clear();
        return;
    }
    const QModelIndex index = grid->model()->index(static_cast<int>(row), 0);
    // The blocker stops currentRowChanged, so selecting a batch here doesn't run batchChosen and
    // selecting a line doesn't run showState; callers redraw for themselves.
    const QSignalBlocker block(grid->selectionModel());
    grid->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    grid->scrollTo(index);
}

}  // namespace

BatchEntryWindow::BatchEntryWindow(session::SessionContext& session, Ui& ui, QWidget* parent)
    : QWidget(parent), session_(session), ui_(ui), entry_(session, ui)
{
    setObjectName(QString::fromLatin1(windowName));
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildBatchesGroup());
    layout->addWidget(buildLinesGroup(), 1);
    auto* panelGroup = new QGroupBox(QStringLiteral("Movimento..."), this);
    panelGroup->setObjectName(QStringLiteral("entryPanel"));
    auto* panelLayout = new QVBoxLayout(panelGroup);
    // showState shows and hides the panel through panel_->parentWidget(), so the panel must stay a
    // direct child of this group box.
    panel_ = new EntryPanelWidget({}, panelGroup);
    panelLayout->addWidget(panel_);
    layout->addWidget(panelGroup);
    layout->addWidget(buildButtons());

    panel_->leaveAction = [this](PanelField field) { return leaveField(field); };
    connect(panel_, &EntryPanelWidget::accountsRereadAsked, this, &BatchEntryWindow::rereadAccounts);
    connect(panel_, &EntryPanelWidget::historiesRereadAsked, this, &BatchEntryWindow::rereadHistories);
    // gravar_ was created in buildButtons above, before it is passed with the focus order.
    panel_->setFocusOrder(entry_.focusOrder(), gravar_);
    resize(1000, 720);
}

BatchEntryWindow::~BatchEntryWindow() = default;

// ---------------------------------------------------------------- building

QGroupBox* BatchEntryWindow::buildBatchesGroup()
{
    batchesGroup_ = new QGroupBox(QStringLiteral("Lotes Contabilidade"), this);
    batchesGroup_->setObjectName(QStringLiteral("batchesGroup"));
    auto* layout = new QVBoxLayout(batchesGroup_);
    batchesGrid_ = readOnlyGrid(QString::fromLatin1(batchesGridName), batchesGroup_);
    layout->addWidget(batchesGrid_);
    // Each grid's menu offers to restore its default columns, keyed by the grid's name.
    batchesMenu_ = gridMenu(batchesGrid_, QString::fromLatin1(batchesGridName));

    auto* bar = new QHBoxLayout;
    batchSearch_ = new QLineEdit(batchesGroup_);
    batchSearch_->setObjectName(QStringLiteral("batchSearchEdit"));
    // Batch numbers are limited to 8 characters.
    batchSearch_->setMaxLength(8);
    dateSearch_ = new QLineEdit(batchesGroup_);
    dateSearch_->setObjectName(QStringLiteral("dateSearchEdit"));
    dateSearch_->setInputMask(QStringLiteral("99/99/9999;_"));
    auto* calendarButton = new QToolButton(batchesGroup_);
    calendarButton->setObjectName(QStringLiteral("calendarButton"));
    calendarButton->setText(QStringLiteral("..."));
    ui::enterMovesToNextControl(batchSearch_);
    ui::enterMovesToNextControl(dateSearch_);
    // The number search runs on each keystroke; the date search waits until editing finishes,
    // because findByDate ignores blank or unparsable text.
    connect(batchSearch_, &QLineEdit::textChanged, this, &BatchEntryWindow::findByNumber);
    connect(dateSearch_, &QLineEdit::editingFinished, this, &BatchEntryWindow::findByDate);
    // Entering a search box puts the batches in its order.
    new FocusChangeAction(batchSearch_, QEvent::FocusIn, [this] {
        grids_->setOrder(BatchGrids::Order::Number);
        showBatches();
    });
    new FocusChangeAction(dateSearch_, QEvent::FocusIn, [this] {
        grids_->setOrder(BatchGrids::Order::Date);
        showBatches();
    });
    // Each click makes a new popup calendar that deletes itself when closed; it opens on the typed
    // date if that parses and sits just under the button. Choosing a date writes it into the box,
    // closes the popup, sets date order and searches.
    connect(calendarButton, &QToolButton::clicked, this, [this, calendarButton] {
        auto* calendar = new QCalendarWidget(this);
        calendar->setWindowFlags(Qt::Popup);
        calendar->setAttribute(Qt::WA_DeleteOnClose);
        if (const auto typed = parseDate(dateSearch_->text()))
            calendar->setSelectedDate(*typed);
        connect(calendar, &QCalendarWidget::activated, this, [this, calendar](const QDate& date) {
            dateSearch_->setText(formatDate(date));
            calendar->close();
            grids_->setOrder(BatchGrids::Order::Date);
            findByDate();
        });
        calendar->move(calendarButton->mapToGlobal(QPoint(0, calendarButton->height())));
        calendar->show();
    });
    bar->addWidget(new QLabel(QStringLiteral("Lote"), batchesGroup_));
    bar->addWidget(batchSearch_);
    bar->addWidget(new QLabel(QStringLiteral("Data"), batchesGroup_));
    bar->addWidget(dateSearch_);
    bar->addWidget(calendarButton);
    bar->addStretch();
    atualizarLote_ = ui::namedButton(QStringLiteral("Atualizar Lote"), "atualizarLoteButton", batchesGroup_);
    excluirLote_ = ui::namedButton(QStringLiteral("Excluir Lote"), "excluirLoteButton", batchesGroup_);
    fechar_ = ui::namedButton(QStringLiteral("Fechar"), "fecharButton", batchesGroup_);
    for (QPushButton* b : {atualizarLote_, excluirLote_, fechar_})
        bar->addWidget(b);
    connect(atualizarLote_, &QPushButton::clicked, this, &BatchEntryWindow::atualizarLote);
    connect(excluirLote_, &QPushButton::clicked, this, &BatchEntryWindow::excluirLote);
    connect(fechar_, &QPushButton::clicked, this, &QWidget::close);
    layout->addLayout(bar);
    return batchesGroup_;
}

QGroupBox* BatchEntryWindow::buildLinesGroup()
{
    linesGroup_ = new QGroupBox(QStringLiteral("Movimentações do Lote"), this);
    linesGroup_->setObjectName(QStringLiteral("linesGroup"));
    auto* layout = new QVBoxLayout(linesGroup_);
    linesGrid_ = readOnlyGrid(QString::fromLatin1(linesGridName), linesGroup_);
    layout->addWidget(linesGrid_);
    linesMenu_ = gridMenu(linesGrid_, QString::fromLatin1(linesGridName));
    return linesGroup_;
}

QWidget* BatchEntryWindow::buildButtons()
{
    auto* bar = new QWidget(this);
    auto* layout = new QHBoxLayout(bar);
    incluir_ = ui::namedButton(QStringLiteral("Incluir"), "incluirButton", bar);
    alterar_ = ui::namedButton(QStringLiteral("Alterar"), "alterarButton", bar);
    excluir_ = ui::namedButton(QStringLiteral("Excluir"), "excluirButton", bar);
    gravar_ = ui::namedButton(QStringLiteral("Gravar"), "gravarButton", bar);
    cancelar_ = ui::namedButton(QStringLiteral("Cancelar"), "cancelarButton", bar);
    for (QPushButton* b : {incluir_, alterar_, excluir_, gravar_, cancelar_})
        layout->addWidget(b);
    layout->addStretch();
    connect(incluir_, &QPushButton::clicked, this, &BatchEntryWindow::incluir);
    connect(alterar_, &QPushButton::clicked, this, &BatchEntryWindow::alterar);
    connect(excluir_, &QPushButton::clicked, this, &BatchEntryWindow::excluir);
    connect(gravar_, &QPushButton::clicked, this, &BatchEntryWindow::gravar);
    connect(cancelar_, &QPushButton::clicked, this, &BatchEntryWindow::cancelar);
    return bar;
}

QMenu* BatchEntryWindow::gridMenu(QTableView* grid, const QString& gridName)
{
    auto* menu = new QMenu(grid);
    menu->addAction(QStringLiteral(">> Colunas do Grid - Restaurar Padrão"), this,
                    [this, gridName] { restoreDefaultColumns(gridName); });
    // The position arrives in viewport coordinates, so it is mapped from the viewport before the
    // menu pops up.
    connect(grid, &QWidget::customContextMenuRequested, this,
            [grid, menu](const QPoint& at) { menu->popup(grid->viewport()->mapToGlobal(at)); });
    return menu;
}

// ---------------------------------------------------------------- opening and closing

bool BatchEntryWindow::open()
{
    const bool opened = ui::runShowingError(ui_, [this] {
        // grids_ exists only once this line has run; closeEvent and the search slots test it for
        // that reason.
        grids_ = std::make_unique<BatchGrids>(*session_.company, session_.branchCode);
        grids_->showLastBatches();
        // If any batches were read, the last one shown becomes the controller's current batch.
        if (!grids_->batches().isEmpty()) {
            const BatchKey& last = grids_->batches().row(grids_->batches().size() - 1).key;
            entry_.selectBatch(last.number, last.type);
        }
        batchesModel_ = new PagedGridModel<BatchHeaderRow>(grids_->batches(), batchColumns(), batchesGrid_);
        // Both models are parented to their grids and read grids_'s lists directly; line account
        // names come from accountNames_, which rereadAccounts fills a few lines below.
        linesModel_ = new PagedGridModel<StoredLine>(
            grids_->lines(), batchLineColumns([this](qint64 code) { return accountNames_.value(code); }), linesGrid_);
        batchesGrid_->setModel(batchesModel_);
        linesGrid_->setModel(linesModel_);
        batchesModel_->onStale = [this] { showBatches(); };
        linesModel_->onStale = [this] { showLines(false); };
        fetchEarlierAtTop(batchesGrid_, [this] { return batchesModel_->fetchEarlier(); });
        fetchEarlierAtTop(linesGrid_, [this] { return linesModel_->fetchEarlier(); });
        // Only the batches grid changes the controller's batch; moving along the lines only
        // refreshes the button state.
        connect(batchesGrid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this](const QModelIndex& current) { batchChosen(current.row()); });
        connect(linesGrid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { showState(); });
        rereadAccounts(PanelField::None);
        panel_->readOtherLists(*session_.company, session_.branchCode);
    });
    if (!opened)
        return false;
    // The window starts on the last batch and its last line; selectRow puts the batches grid on
    // the last row without running batchChosen, since the controller already holds that batch.
    selectRow(batchesGrid_, grids_->batches().size() - 1);
    showLines(true);
    ui::loadGridColumns(batchesGrid_, session_.iniFolder, QString::fromLatin1(batchesGridName));
    ui::loadGridColumns(linesGrid_, session_.iniFolder, QString::fromLatin1(linesGridName));
    ui::restoreWindowPlacement(this, session_.iniFolder, QString::fromLatin1(windowName));
    showState();
    return true;
}

void BatchEntryWindow::closeEvent(QCloseEvent* event)
{
    // Outside Browse mode the unfinished work is cancelled. Layouts and placement are saved only
    // if open got far enough to create grids_.
    if (entry_.mode() != BatchEntry::Mode::Browse)
        entry_.cancelar();
    if (grids_) {
        ui::saveGridColumns(savesLayouts_, batchesGrid_, session_.iniFolder, QString::fromLatin1(batchesGridName));
        ui::saveGridColumns(savesLayouts_, linesGrid_, session_.iniFolder, QString::fromLatin1(linesGridName));
        ui::saveWindowPlacement(this, session_.iniFolder, QString::fromLatin1(windowName));
    }
    event->accept();
}

void BatchEntryWindow::restoreDefaultColumns(const QString& gridName)
{
    if (!ui::resetGridColumns(session_.iniFolder, gridName))
        ui_.error(QStringLiteral("Não foi possível apagar o arquivo de colunas do grid %1.").arg(gridName));
    // The saving of layouts stays off for the rest of this window's life, and the user is told the
    // defaults apply after closing.
    savesLayouts_ = false;
    ui_.info(entry_text::closeToApply);
}

// ---------------------------------------------------------------- lists

void BatchEntryWindow::rereadAccounts(PanelField focusAfter)
{
    ui::runShowingError(ui_, [this] {
        // accountNames_ is rebuilt from the same choices the panel gets, keyed by the code through
        // toLongLong; a code that isn't a number is keyed as 0, and on duplicate codes the later
        // name wins.
        const QList<ListChoice> accounts = accountChoices(*session_.company, session_.branchCode);
        accountNames_.clear();
        for (const ListChoice& account : accounts)
            accountNames_.insert(account.code.toLongLong(), account.name);
        panel_->setAccounts(accounts);
    });
    // Focus goes to focusAfter whether or not the reread succeeded.
    panel_->focusField(focusAfter);
}

void BatchEntryWindow::rereadHistories()
{
    ui::runShowingError(ui_, [this] { panel_->setHistories(historyChoices(*session_.company)); });
    // Focus returns to the history code box even after a failed reread.
    panel_->focusField(PanelField::HistoryCode);
}

bool BatchEntryWindow::leaveField(PanelField field)
{
    panel_->readPanel(entry_.panel());
    const bool accepted = runLeaveAction(entry_, field);
    panel_->showPanel(entry_.panel());
    return accepted;
}

// ---------------------------------------------------------------- grids

void BatchEntryWindow::showBatches()
{
    // Tries the page around the controller's current batch; with no current batch, or when
    // showBatch reports false, it falls back to the last batches. The selection then goes to the
    // current batch's row, or to the last row when there is no current batch.
    const auto current = entry_.currentBatch();
    ui::runShowingError(ui_, [this, &current] {
        if (!current || !grids_->showBatch(*current))
            grids_->showLastBatches();
    });
    batchesModel_->reset();
    selectRow(batchesGrid_, current ? grids_->batchIndex(*current) : grids_->batches().size() - 1);
}

void BatchEntryWindow::batchChosen(int row)
{
    // Rows outside the loaded batches and a reselection of the current batch are ignored, so
    // redraws don't reload the lines.
    if (row < 0 || row >= grids_->batches().size())
        return;
    const BatchKey key = grids_->batches().row(row).key;
    if (entry_.currentBatch() == key)
        return;
    entry_.selectBatch(key.number, key.type);
    showLines(false);
}

void BatchEntryWindow::showLines(bool fromLast)
{
    // fromLast is passed to grids_; true selects the last line, false the first.
    ui::runShowingError(ui_, [this, fromLast] { grids_->showLines(entry_.currentBatch(), fromLast); });
    linesModel_->reset();
    selectRow(linesGrid_, fromLast ? grids_->lines().size() - 1 : 0);
    showState();
}

// Gives the id of the line under the grid's current index, or nullopt before open, with no current
// row, or when the row is past the loaded lines; alterar and excluir act on this id.
std::optional<qint64> BatchEntryWindow::currentLineId() const
{
    const QModelIndex current = linesGrid_->currentIndex();
    if (!grids_ || !current.isValid() || current.row() >= grids_->lines().size())
        return std::nullopt;
    return grids_->lines().row(current.row()).id;
}

// Browse mode shows the batches, enables the lines grid and the browse buttons, and hides the
// panel group; every other mode does the reverse, enabling only Gravar and Cancelar. Alterar and
// Excluir also need a current line, the batch buttons a current batch. Example: Including shows
// the panel with the batch fields editable.
void BatchEntryWindow::showState()
{
    const bool editing = entry_.mode() != BatchEntry::Mode::Browse;
    const bool hasBatch = entry_.currentBatch().has_value();
    batchesGroup_->setVisible(!editing);
    linesGrid_->setEnabled(!editing);
    panel_->parentWidget()->setVisible(editing);
    incluir_->setEnabled(!editing);
    alterar_->setEnabled(!editing && currentLineId().has_value());
    excluir_->setEnabled(!editing && currentLineId().has_value());
    gravar_->setEnabled(editing);
    cancelar_->setEnabled(editing);
    atualizarLote_->setEnabled(!editing && hasBatch);
    excluirLote_->setEnabled(!editing && hasBatch);
    panel_->setBatchEditable(entry_.mode() == BatchEntry::Mode::Including);
    panel_->setCostCentreEnabled(entry_.costCentreEnabled());
}

void BatchEntryWindow::showPanel()
{
    panel_->showPanel(entry_.panel());
    panel_->setBalance(entry_.balanceText());
}

// ---------------------------------------------------------------- actions

void BatchEntryWindow::findByNumber(const QString& text)
{
    // Text that isn't a whole number after trimming, such as an empty box or "12a", is ignored, as
    // is any search before open; found or not, batches and lines are redrawn.
    bool ok = false;
    const qint64 number = text.trimmed().toLongLong(&ok);
    if (!ok || !grids_)
        return;
    ui::runShowingError(ui_, [this, number] {
        entry_.findBatchByNumber(number);
        grids_->setOrder(BatchGrids::Order::Number);
    });
    showBatches();
    showLines(false);
}

void BatchEntryWindow::findByDate()
{
    // Blank masked text, or text parseDate rejects, is ignored, as is any search before open.
    if (db::typedDateIsBlank(dateSearch_->text()) || !grids_)
        return;
    const auto date = parseDate(dateSearch_->text());
    if (!date)
        return;
    ui::runShowingError(ui_, [this, &date] {
        entry_.findBatchByDate(*date);
        grids_->setOrder(BatchGrids::Order::Date);
    });
    showBatches();
    showLines(false);
}

void BatchEntryWindow::incluir()
{
    // The panel is shown only when the controller entered editing; alterar below also needs a
    // current line.
    if (entry_.incluir())
        showEditing();
}

void BatchEntryWindow::alterar()
{
    const auto id = currentLineId();
    if (id && entry_.alterar(*id))
        showEditing();
}

void BatchEntryWindow::showEditing()
{
    // The totals were recomputed.
    showBatches();
    // The panel shows the controller's values and balance, showState switches the window to
    // editing, and focus goes to the field the controller names.
    showPanel();
    showState();
    panel_->focusField(entry_.focus());
}

void BatchEntryWindow::excluir()
{
    const auto id = currentLineId();
    // The row is read before deleting; afterwards the same row number is selected again, or the
    // last line when the deleted one was last. With five lines, deleting index 4 leaves four and
    // selects min(4, 3) = 3.
    const int row = linesGrid_->currentIndex().row();
    if (!id || !entry_.excluir(*id))
        return;
    showLines(false);
    selectRow(linesGrid_, std::min<qsizetype>(row, grids_->lines().size() - 1));
    showState();
}

void BatchEntryWindow::gravar()
{
    // Panel values are copied into the controller first; a refused save keeps the panel and
    // focuses the field the controller names.
    panel_->readPanel(entry_.panel());
    if (!entry_.gravar()) {
        panel_->focusField(entry_.focus());
        return;
    }
    // After a save the batches are redrawn and the lines shown from the end; focus follows the
    // mode, back to the grid in Browse, else to the panel field the controller names.
    showBatches();
    showLines(true);
    showPanel();
    showState();
    if (entry_.mode() == BatchEntry::Mode::Browse)
        linesGrid_->setFocus();
    else
        panel_->focusField(entry_.focus());
}

void BatchEntryWindow::cancelar()
{
    // Only the state is redrawn: showState hides the panel group and the grid takes focus again.
    entry_.cancelar();
    showState();
    linesGrid_->setFocus();
}

void BatchEntryWindow::atualizarLote()
{
    // The controller recomputes the totals, then the batches grid and the panel's balance text are
    // redrawn from it.
    entry_.recomputeTotals(true);
    showBatches();
    panel_->setBalance(entry_.balanceText());
}

void BatchEntryWindow::excluirLote()
{
    // Nothing is redrawn when the controller declines or fails to delete.
    if (!entry_.excluirLote())
        return;
    showBatches();
    // If the controller is left with no current batch, the last batch shown becomes current, so
    // the lines grid shows that batch.
    if (!entry_.currentBatch() && !grids_->batches().isEmpty()) {
        const BatchKey& last = grids_->batches().row(grids_->batches().size() - 1).key;
        entry_.selectBatch(last.number, last.type);
    }
    showLines(false);
}

void registerBatchEntryWindow(session::FunctionWindowRegistry& registry)
{
    // The factory hands the new window to ui::openedOrDeleted together with open's result.
    registry.registerWindow(session::window_keys::movimento,
                            [](session::SessionContext& session, Ui& ui, QWidget* parent) -> QWidget* {
                                auto* window = new BatchEntryWindow(session, ui, parent);
                                return ui::openedOrDeleted(window, window->open());
                            });
}

}  // namespace entries
