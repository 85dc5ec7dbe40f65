#include "postings/windows/cash_movement_window.h"

#include "common/dates.h"
#include "common/ui_port.h"
#include "postings/cash_movement_posting.h"
#include "postings/posting_choices.h"
#include "postings/windows/invoice_window_parts.h"
#include "session/session_context.h"
#include "ui/enter_key.h"
#include "ui/progress_line_ui.h"
#include "ui/run_showing_error.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>

namespace postings {

CashMovementWindow::CashMovementWindow(session::SessionContext& session, Ui& ui, QWidget* parent)
    : FormWindow(QStringLiteral("foGravaMovimentoCaixa"), QStringLiteral("Grava movimento caixa"), parent),
      session_(session), ui_(ui)
{
    const auto [from, to] = cashMovementDefaultDates(QDate::currentDate());
    start_ = addDateBox(QStringLiteral("Data inicial"), QStringLiteral("startDate"));
    start_->setText(formatDate(from));
    end_ = addDateBox(QStringLiteral("Data final"), QStringLiteral("endDate"));
    end_->setText(formatDate(to));

    // Code and name in the open list, the name in the closed box.
    account_ = new QComboBox(this);
    account_->setObjectName(QStringLiteral("account"));
    auto* accounts = new QStandardItemModel(0, 2, account_);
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
    account_->setCurrentIndex(accounts->rowCount() > 0 ? 0 : -1);
    ui::enterMovesToNextControl(account_);
    addWidgetRow(QStringLiteral("Conta"), account_);

    bar_ = newInvoiceProgressBar(this);
    addWidgetRow(QString(), bar_);
    addButtons(QStringLiteral("OK"), QStringLiteral("Fechar"));
}

void CashMovementWindow::act()
{
    const auto from = typedDate(start_, ui_);
    const auto to = from ? typedDate(end_, ui_) : std::nullopt;
    if (!from || !to)
        return;
    CashMovementFields fields;
    fields.from = *from;
    fields.to = *to;
    if (account_->currentIndex() >= 0)
        fields.account = account_->model()->index(account_->currentIndex(), 0).data(Qt::UserRole).toLongLong();
    actionButton()->setEnabled(false);
    ui::ProgressLineUi progress(ui_, nullptr);
    ui::runShowingError(ui_, [&] {
        CashMovementPosting posting(session_, progress);
        posting.setProgressObserver(barObserver(bar_));
        showPostingSummary(ui_, posting.run(fields));
    });
    bar_->setValue(0);
    actionButton()->setEnabled(true);
}

}  // namespace postings
