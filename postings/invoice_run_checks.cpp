/*
 * Validates a posting's date range and account boxes through the Ui port before anything is
 * written. Also groups the invoices read into days for runDays.
 */
#include "postings/invoice_run_checks.h"

#include "common/ui_port.h"
#include "database/table.h"

namespace postings {

bool checkDateRange(const QDate& from, const QDate& to, Ui& ui)
{
    if (!from.isValid() || !to.isValid()) {
        ui.warning(QStringLiteral("Informe a data inicial e a data final."));
        return false;
    }
    if (from > to) {
        ui.warning(QStringLiteral("A data inicial é maior que a data final."));
        return false;
    }
    return true;
}

bool checkAccountBox(db::Database& database, int branch, qint64 account, const QString& label, bool required, Ui& ui)
{
    // An empty box passes silently when optional and fails with a warning when required.
    if (account == 0) {
        if (required)
            ui.warning(QStringLiteral("Conta não informada (%1): nada foi gravado.").arg(label));
        return !required;
    }
    // Opens its own Contas table for each check, apart from the run's cached one.
    db::Table accounts(database, QStringLiteral("Contas"));
    accounts.open();
    if (accounts.findKey({branch, account}))
        return true;
    ui.warning(QStringLiteral("Conta nao cadastrada: %1 (%2)").arg(account).arg(label));
    return false;
}

QMap<QDate, QList<Invoice>> invoicesByDay(const QList<Invoice>& invoices)
{
    // QMap keeps the days in ascending date order. Each day's invoices keep the order they were
    // read in.
    QMap<QDate, QList<Invoice>> days;
    for (const Invoice& invoice : invoices)
        days[invoice.entry] << invoice;
    return days;
}

}  // namespace postings
