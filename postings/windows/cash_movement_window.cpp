/*
 * Window that posts the cash movement of a period for one account. It offers date rows with
 * default dates, a list of the branch's accounts, a progress bar and two buttons. act hands the
 * period and the chosen account code to CashMovementPosting through runPosting, and the bar
 * follows the run.
 */
#include "postings/windows/cash_movement_window.h"

#include "common/dates.h"
#include "common/ui_port.h"
#include "postings/cash_movement_posting.h"
#include "postings/posting_choices.h"
#include "postings/windows/invoice_window_parts.h"
#include "session/session_context.h"
#include "ui/enter_key.h"
#include "ui/run_showing_error.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QProgressBar>
#include <QStandardItemModel>
#include <QTableView>

namespace postings {

CashMovementWindow::CashMovementWindow(session::SessionContext& session, Ui& ui, QWidget* parent)
    : InvoicePostingWindow(QStringLiteral("foGravaMovimentoCaixa"), QStringLiteral("Grava movimento caixa"), session,
                           ui, parent)
{
    // The default period comes from today's date.
    const auto [from, to] = cashMovementDefaultDates(QDate::currentDate());
    addDateRows(QStringLiteral("Data inicial"), QStringLiteral("Data final"));
    start_->setText(formatDate(from));
    end_->setText(formatDate(to));

    // Code and name in the open list, the name in the closed box.
    account_ = new QComboBox(this);
    account_->setObjectName(QStringLiteral("account"));
    // Column 0 holds the code text with the numeric code under Qt::UserRole, and column 1 holds
    // the name; setModelColumn(1) shows the name when closed, and the table view shows both
    // columns while open.
    auto* accounts = new QStandardItemModel(0, 2, account_);
    // If reading the accounts fails, the error is shown and the list keeps whatever rows were
    // added, possibly none.
    ui::runShowingError(ui_, [&] {
        for (const CodedName& account : accountsByCode(*session_.company, session_.branchCode)) {
            auto* code = new QStandardItem(QString::number(account.code));
            code->setData(account.code, Qt::UserRole);
            accounts->appendRow({code, new QStandardItem(account.name)});
        }
    });
    auto* view = new QTableView(account_);
    view->horizontalHeader()->hide();
    view->verticalHeader()->hide();
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    account_->setModel(accounts);
    account_->setView(view);
    account_->setModelColumn(1);
    // With no accounts the index is -1, and act then posts with account 0.
    account_->setCurrentIndex(accounts->rowCount() > 0 ? 0 : -1);
    ui::enterMovesToNextControl(account_);
    addWidgetRow(QStringLiteral("Conta"), account_);

    addProgressBarRow();
    addButtons(QStringLiteral("OK"), QStringLiteral("Fechar"));
}

void CashMovementWindow::act()
{
    runPosting([&](const QDate& from, const QDate& to, Ui& progress) {
        CashMovementFields fields{from, to, 0};
        if (account_->currentIndex() >= 0)
            fields.account = account_->model()->index(account_->currentIndex(), 0).data(Qt::UserRole).toLongLong();
        CashMovementPosting posting(session_, progress);
        posting.setProgressObserver(barObserver(bar_));
        return posting.run(fields);
    });
    // The bar is reset once runPosting returns, and the window stays open for another run.
    bar_->setValue(0);
}

}  // namespace postings
