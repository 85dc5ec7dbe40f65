/*
 * Builds the shared body of the ledger inquiry windows and runs their inquiry. The constructor
 * makes the grid and its model. The subclass then adds the account picker, business box, date
 * boxes and column widths through the protected helpers, and open is called after that to fill the
 * picker and restore the saved layout. act checks the typed fields, builds a LedgerRequest and
 * hands the inquiry's row source to the model. The column layout is saved on close unless the
 * defaults were restored while the window was open.
 */
#include "balances/windows/ledger_window.h"

#include "balances/chart_account.h"

#include "balances/windows/ledger_account_picker.h"
#include "balances/windows/ledger_rows_model.h"
#include "common/ui_port.h"
#include "database/engine_error.h"
#include "entries/entry_lists.h"
#include "entries/entry_texts.h"
#include "session/session_context.h"
#include "ui/grid_columns.h"
#include "ui/run_showing_error.h"
#include "ui/window_placement.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>

namespace balances {

LedgerWindow::LedgerWindow(session::SessionContext& session, Ui& ui, const QString& objectName, const QString& caption,
                           const QStringList& headings, const QSet<int>& rightAligned, Inquiry inquiry, QWidget* parent)
    : FormWindow(objectName, caption, parent), session_(session), ui_(ui), inquiry_(inquiry)
{
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("ledgerGrid"));
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->verticalHeader()->hide();
    // Each row is the font's height plus 6 pixels; a 14-pixel font gives 20-pixel rows.
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
    // The model is parented to the grid, so it is deleted with the grid.
    model_ = new LedgerRowsModel(headings, rightAligned, ui_, grid_);
    grid_->setModel(model_);
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* menu = new QMenu(grid_);
    menu->addAction(QStringLiteral(">> Colunas do Grid - Restaurar Padrão"), this,
                    &LedgerWindow::restoreDefaultColumns);
    connect(grid_, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint& at) { menu->popup(grid_->viewport()->mapToGlobal(at)); });
}

LedgerAccountPicker* LedgerWindow::addAccountPicker(const QString& label)
{
    // Typed codes are checked against the chart of the session's current company and branch.
    account_ = new LedgerAccountPicker(
        ui_, [this](qint64 code) { return accountInChart(*session_.company, session_.branchCode, code); }, this);
    addWidgetRow(label, account_);
    return account_;
}

void LedgerWindow::addBusinessBox()
{
    business_ = addTextBox(QStringLiteral("Negócio"), QStringLiteral("businessEdit"), QStringLiteral("0"), 9);
}

void LedgerWindow::setColumnWidths(const QList<int>& widths)
{
    // Columns past the end of `widths` keep their own width.
    for (int column = 0; column < widths.size(); ++column)
        grid_->setColumnWidth(column, widths[column]);
}

bool LedgerWindow::open()
{
    const bool opened = ui::runShowingError(
        ui_, [this] { account_->setAccounts(entries::accountChoices(*session_.company, session_.branchCode)); });
    // When the accounts cannot be read, the saved placement and columns are not restored either.
    if (!opened)
        return false;
    ui::loadGridColumns(grid_, session_.iniFolder, gridName());
    ui::restoreWindowPlacement(this, session_.iniFolder, objectName());
    return true;
}

const QList<LedgerRow>& LedgerWindow::rows() const
{
    return model_->rows();
}

void LedgerWindow::act()
{
    const auto from = typedDate(from_, ui_);
    // The end date is read only once the start date is valid, so at most one date error is shown.
    const auto to = from ? typedDate(to_, ui_) : std::nullopt;
    if (!to)
        return;
    bool isNumber = false;
    // The text is trimmed, so " 12 " is read as 12; an empty box is not a number and is refused.
    const qint64 business = business_->text().trimmed().toLongLong(&isNumber);
    if (!isNumber) {
        ui_.error(db::engine_text::notAValidInteger(business_->text()));
        return;
    }
    if (!account_->acceptTyped())
        return;
    if (!account_->current()) {
        ui_.error(accountMissingText);
        return;
    }
    // The two false flags are left for readOptions to set from the window's check boxes.
    LedgerRequest request{session_.branchCode, *account_->current(), *from, *to, business, false, false};
    readOptions(request);
    // An inquiry that throws before returning its source leaves the grid's earlier rows in place.
    ui::runShowingError(ui_, [&] { model_->setSource(inquiry_(*session_.company, request)); });
}

void LedgerWindow::closeEvent(QCloseEvent* event)
{
    ui::saveGridColumns(savesColumns_, grid_, session_.iniFolder, gridName());
    ui::saveWindowPlacement(this, session_.iniFolder, objectName());
    event->accept();
}

QString LedgerWindow::gridName() const
{
    return objectName() + QStringLiteral(".Grid");
}

void LedgerWindow::restoreDefaultColumns()
{
    if (!ui::resetGridColumns(session_.iniFolder, gridName()))
        ui_.error(QStringLiteral("Não foi possível apagar o arquivo de colunas do grid %1.").arg(gridName()));
    // Cleared so that closeEvent does not write the current layout back over the file just
    // removed.
    savesColumns_ = false;
    ui_.info(entries::entry_text::closeToApply);
}

}  // namespace balances
