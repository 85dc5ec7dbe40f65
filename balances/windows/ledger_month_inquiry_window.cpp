/*
 * Builds the month variant of the ledger inquiry on LedgerWindow: account first, then a period
 * from the first of the current month to today, the business box, and a seven-column grid placed
 * above the fields, fed by monthLedgerRowSource.
 */
#include "balances/windows/ledger_month_inquiry_window.h"

#include "session/window_keys.h"
#include "session/windows/function_window_registry.h"
#include "ui/opened_window.h"

#include <QDate>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

namespace balances {

LedgerMonthInquiryWindow::LedgerMonthInquiryWindow(session::SessionContext& session, Ui& ui, QWidget* parent)
    : LedgerWindow(session, ui, session::window_keys::consultaRazao2, QStringLiteral("Consulta razão"),
                   monthLedgerHeadings(), {3, 4, 5}, &monthLedgerRowSource, parent)
{
    const QDate today = QDate::currentDate();
    addAccountPicker(QStringLiteral("Conta"));
    from_ = addDateBox(QStringLiteral("De"), QStringLiteral("fromDate"));
    // Day 1 of today's month and year: on 17/05/2024 this shows 01/05/2024.
    from_->setText(QDate(today.year(), today.month(), 1).toString(QStringLiteral("dd/MM/yyyy")));
    to_ = addDateBox(QStringLiteral("A"), QStringLiteral("toDate"));
    to_->setText(today.toString(QStringLiteral("dd/MM/yyyy")));
    addBusinessBox();
    addButtons(QStringLiteral("OK"), QStringLiteral("Fechar"));
    setColumnWidths({45, 80, 320, 95, 95, 95, 30});
    // Inserting at index 0 puts the grid above every field, stretching to take the extra height.
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, grid(), 1);
    resize(820, 520);
}

void registerLedgerMonthInquiryWindow(session::FunctionWindowRegistry& registry)
{
    registry.registerWindow(session::window_keys::consultaRazao2,
                            [](session::SessionContext& session, Ui& ui, QWidget* parent) -> QWidget* {
                                auto* window = new LedgerMonthInquiryWindow(session, ui, parent);
                                // As with the other inquiry, the window is opened here and its
                                // open() result decides what is returned.
                                return ui::openedOrDeleted(window, window->open());
                            });
}

}  // namespace balances
