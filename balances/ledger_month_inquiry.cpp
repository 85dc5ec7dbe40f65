/*
 * Builds the month ledger inquiry's rows all at once: the brought-forward balance, each line of
 * the start month within the period with the balance after it, and the final balance.
 */
#include "balances/ledger_inquiry.h"

#include "balances/ledger_reads.h"
#include "common/month.h"
#include "common/text_format.h"

namespace balances {

namespace {

using ledger::Line;
using ledger::Totals;

enum Column { Date, Batch, History, Debit, Credit, Balance, Side, ColumnCount };

const QString thirtyBlanks = QString(30, QLatin1Char(' '));

// A row of the list: its amount under its side, then the balance after it.
LedgerRow row(const QString& history, bool credit, Money amount, Money balance)
{
    LedgerRow cells(ColumnCount);
    cells[History] = history;
    cells[credit ? Credit : Debit] = formatNumberBr(amount);
    cells[Balance] = formatNumberBr(balance.abs());
    cells[Side] = balanceMark(balance);
    return cells;
}

// A balance row: the balance on its larger side, a zero one as a debit.
LedgerRow balanceRow(const QString& caption, Money balance)
{
    // A negative balance goes under Credito and any other under Debito, so zero shows as a debit.
    return row(thirtyBlanks + caption, balance.isNegative(), balance.abs(), balance);
}

}  // namespace

QStringList monthLedgerHeadings()
{
    return {QStringLiteral("Data"),    QStringLiteral("Lote"),  QStringLiteral("Histórico"), QStringLiteral("Debito"),
            QStringLiteral("Credito"), QStringLiteral("Saldo"), QStringLiteral("D/C")};
}

QList<LedgerRow> monthLedgerRows(db::Database& database, const LedgerRequest& request)
{
    ledger::requireValidPeriod(request);
    requireLedgerAccount(database, request.branch, request.account);
    LedgerRequest local = request;
    // Only local amounts are read: the copy clears dollar before both reads.
    local.dollar = false;
    const QString month = monthKeyOf(request.from);
    Totals sums = ledger::broughtForward(database, local, previousMonth(month));
    QList<LedgerRow> rows{balanceRow(QStringLiteral("SALDO ANTERIOR:"), sums.balance())};
    // Lines come in Autoincremento order, not date order.
    for (const Line& line : ledger::linesOfStartMonth(database, local)) {
        sums.add(line.credit, line.amount);
        LedgerRow cells = row(line.history, line.credit, line.amount, sums.balance());
        cells[Date] = ledger::dayAndMonth(line.date);
        // Batch and type are joined unpadded, unlike the ledger inquiry's "%6.6d-%1.1d".
        cells[Batch] = QStringLiteral("%1-%2").arg(line.batch).arg(line.type);
        rows.append(cells);
    }
    rows.append(balanceRow(QStringLiteral("SALDO ATUAL:"), sums.balance()));
    return rows;
}

std::unique_ptr<LedgerRowSource> monthLedgerRowSource(db::Database& database, const LedgerRequest& request)
{
    // Every row is built before the source is returned, so the checks and reads happen here.
    return std::make_unique<ListedLedgerRows>(monthLedgerRows(database, request));
}

}  // namespace balances
