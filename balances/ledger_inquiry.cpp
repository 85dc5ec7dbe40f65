#include "balances/ledger_inquiry.h"

#include "balances/ledger_reads.h"
#include "common/errors.h"
#include "common/month.h"
#include "common/text_format.h"
#include "database/indexed_term.h"
#include "database/query.h"

namespace balances {

namespace {

using ledger::Line;
using ledger::Totals;

enum Column { Day, Batch, History, Debit, Credit, Balance, Side, Id, ColumnCount };

// "%10.2n" and "%13.2n", without parsing the format for each of many rows.
QString amountText(Money amount, int width = 10)
{
    return formatNumberBr(amount).rightJustified(width);
}

LedgerRow emptyRow()
{
    return LedgerRow(ColumnCount);
}

// The rows of one run of "OK": the running totals since the balance brought
// forward, and the day and month sums of the shown lines.
class LedgerStatement {
public:
    LedgerStatement(const LedgerRequest& request, Totals broughtForward) : request_(request), running_(broughtForward)
    {
        LedgerRow first = emptyRow();
        first[History] = QStringLiteral("SALDO MES ANTERIOR");
        first[Debit] = amountText(running_.debit);
        first[Credit] = amountText(running_.credit);
        first[Balance] = amountText(running_.balance().abs());
        first[Side] = balanceMark(running_.balance());
        rows_.append(first);
    }

    void add(const QList<Line>& lines)
    {
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const Line& line = lines[i];
            if (line.date < request_.from) {
                running_.add(line.credit, line.amount);
                continue;
            }
            if (request_.daily)
                closeDayAndMonth(line);
            rows_.append(lineRow(line, true));
            const Line* last = &line;
            // A zero amount: the following lines are rows of the same
            // entry, up to the first with an amount.
            if (line.amount.isZero()) {
                while (i + 1 < lines.size()) {
                    last = &lines[++i];
                    rows_.append(lineRow(*last, false));
                    if (!last->amount.isZero())
                        break;
                }
            }
            completeEntry(*last);
            lastDate_ = line.date;
            lastMonth_ = line.month;
        }
    }

    QList<LedgerRow> finish()
    {
        if (request_.daily)
            addSums(QStringLiteral("SALDO DIARIO:"), day_);
        addSums(QStringLiteral("SALDO MENSAL:"), month_);
        return rows_;
    }

private:
    LedgerRow lineRow(const Line& line, bool opening) const
    {
        LedgerRow row = emptyRow();
        if (opening) {
            row[Day] = ledger::dayAndMonth(line.date);
            row[Batch] = textFormat(QStringLiteral("%6.6d-%1.1d"), {line.batch, line.type});
        }
        row[History] = line.history;
        row[Id] = QString::number(line.id);
        return row;
    }

    void completeEntry(const Line& last)
    {
        running_.add(last.credit, last.amount);
        day_.add(last.credit, last.amount);
        month_.add(last.credit, last.amount);
        LedgerRow& row = rows_.last();
        row[last.credit ? Credit : Debit] = amountText(last.amount);
        row[Balance] = amountText(running_.balance().abs(), 13);
        row[Side] = balanceMark(running_.balance());
    }

    void closeDayAndMonth(const Line& line)
    {
        if (line.date != lastDate_) {
            addSums(QStringLiteral("SALDO DIARIO:"), day_);
            day_ = {};
        }
        if (line.month != lastMonth_) {
            addSums(QStringLiteral("SALDO MENSAL:"), month_);
            month_ = {};
        }
    }

    void addSums(const QString& caption, const Totals& sums)
    {
        if (!sums.debit.isPositive() && !sums.credit.isPositive())
            return;
        LedgerRow row = emptyRow();
        row[History] = caption;
        row[Debit] = amountText(sums.debit);
        row[Credit] = amountText(sums.credit);
        rows_.append(row);
    }

    const LedgerRequest& request_;
    Totals running_;
    Totals day_;
    Totals month_;
    QDate lastDate_;
    QString lastMonth_;
    QList<LedgerRow> rows_;
};

}  // namespace

bool isLedgerAccount(db::Database& database, int branch, qint64 account)
{
    db::Query q(database, db::withIndexedTerms(database, QStringLiteral("Select c.Cod_Reduz from Contas c where "
                                                                        "{Contas c.Filial} = :Filial and "
                                                                        "{Contas c.Cod_Reduz} = :Conta")));
    q.bind(QStringLiteral("Filial"), branch);
    q.bind(QStringLiteral("Conta"), account);
    q.open();
    return !q.eof();
}

void requireLedgerAccount(db::Database& database, int branch, qint64 account)
{
    if (!isLedgerAccount(database, branch, account))
        throw AppError(accountMissingText);
}

QStringList ledgerHeadings()
{
    return {QStringLiteral("DIA"),
            QStringLiteral("LOTE"),
            QStringLiteral("HISTORICO"),
            QStringLiteral("DEBITO"),
            QStringLiteral("CREDITO"),
            QStringLiteral("SALDO"),
            QString(),
            QString()};
}

QList<LedgerRow> ledgerRows(db::Database& database, const LedgerRequest& request)
{
    ledger::requireValidPeriod(request);
    requireLedgerAccount(database, request.branch, request.account);
    LedgerStatement statement(request,
                              ledger::broughtForward(database, request, previousMonth(monthKeyOf(request.from))));
    statement.add(ledger::linesByDate(database, request));
    return statement.finish();
}

}  // namespace balances
