/*
 * Builds the Consulta Razao window on LedgerWindow: period boxes both set to today, the account
 * picker, the business box, a row holding the dollar and daily-total checks, and the grid below
 * the fields, fed by ledgerRowSource. readOptions adds the two checks to a request whose other
 * fields LedgerWindow fills.
 */
#include "balances/windows/ledger_inquiry_window.h"

#include "session/window_keys.h"
#include "session/windows/function_window_registry.h"
#include "ui/enter_key.h"
#include "ui/opened_window.h"

#include <QCheckBox>
#include <QDate>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace balances {

LedgerInquiryWindow::LedgerInquiryWindow(session::SessionContext& session, Ui& ui, QWidget* parent)
    : LedgerWindow(session, ui, session::window_keys::consultaRazao, QStringLiteral("Consulta Razao"), ledgerHeadings(),
                   {3, 4, 5}, &ledgerRowSource, parent)
{
    const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    from_ = addDateBox(QStringLiteral("Periodo"), QStringLiteral("fromDate"));
    from_->setText(today);
    to_ = addDateBox(QStringLiteral("A"), QStringLiteral("toDate"));
    to_->setText(today);
    addAccountPicker(QStringLiteral("Codigo Conta"));
    addBusinessBox();
    auto* checks = new QWidget(this);
    auto* row = new QHBoxLayout(checks);
    row->setContentsMargins(0, 0, 0, 0);
    dollar_ = new QCheckBox(QStringLiteral("Em Dolar"), checks);
    dollar_->setObjectName(QStringLiteral("dollarCheck"));
    daily_ = new QCheckBox(QStringLiteral("Total Diario"), checks);
    daily_->setObjectName(QStringLiteral("dailyCheck"));
    for (QCheckBox* box : {dollar_, daily_}) {
        row->addWidget(box);
        ui::enterMovesToNextControl(box);
    }
    row->addStretch();
    addWidgetRow(QString(), checks);
    addButtons(QStringLiteral("OK"), QStringLiteral("Cancelar"));

    // The amounts are padded to fixed widths: a fixed-pitch font keeps them aligned.
    grid()->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Eight widths, one for each column of the statement.
    setColumnWidths({37, 70, 351, 76, 73, 75, 15, 59});
    // Appended after the fields with stretch 1, so the grid takes the window's extra height.
    static_cast<QVBoxLayout*>(layout())->addWidget(grid(), 1);
    resize(820, 520);
}

void LedgerInquiryWindow::readOptions(LedgerRequest& request) const
{
    request.dollar = dollar_->isChecked();
    request.daily = daily_->isChecked();
}

void registerLedgerInquiryWindow(session::FunctionWindowRegistry& registry)
{
    registry.registerWindow(session::window_keys::consultaRazao,
                            [](session::SessionContext& session, Ui& ui, QWidget* parent) -> QWidget* {
                                auto* window = new LedgerInquiryWindow(session, ui, parent);
                                // The window is opened on creation, and its open() result goes
                                // with it to ui::openedOrDeleted.
                                return ui::openedOrDeleted(window, window->open());
                            });
}

}  // namespace balances
