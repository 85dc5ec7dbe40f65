/*
 * Builds the ledger inquiry's rows a part at a time. StreamedLedger reads the account's lines in
 * date and Autoincremento order through linesByDate and hands each one to LedgerStatement, which
 * keeps the running, day and month totals and turns lines into rows. A row is handed out only once
 * its entry is complete, because an entry opened by a zero amount takes its amount from a later
 * line. The brought-forward balance comes from the month before the start date's month.
 */
#include "balances/ledger_inquiry.h"

#include "balances/chart_account.h"
#include "balances/ledger_reads.h"
#include "common/errors.h"
#include "common/month.h"
#include "common/text_format.h"
#include "database/indexed_term.h"
#include "database/query.h"

#include <algorithm>
#include <optional>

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

// The rows of one run of "OK", built a line at a time: the running totals
// since the balance brought forward, the day and month sums of the shown
// lines, and the entry still open when its first line had no amount.
class LedgerStatement {
public:
    // The running totals start from the brought-forward balance, which the first row shows before
    // any line.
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

    void add(const Line& line)
    {
        if (openEntry_) {
            // A zero amount opened the entry: the following lines are its
            // rows, up to the first with an amount.
            rows_.append(lineRow(line, false));
            lastOfEntry_ = line;
            if (!line.amount.isZero())
                completeEntry();
            return;
        }
        // The lines read begin at the first day of the start month, so lines before the start date
        // only move the running balance.
        if (line.date < request_.from) {
            running_.add(line.credit, line.amount);
            return;
        }
        if (request_.daily)
            closeDayAndMonth(line);
        // entryStart_ marks where the held-back entry begins; completeRows stops there while the
        // entry is open.
        entryStart_ = rows_.size();
        rows_.append(lineRow(line, true));
        lastDate_ = line.date;
        lastMonth_ = line.month;
        lastOfEntry_ = line;
        openEntry_ = true;
        // A line with an amount is a one-row entry and completes at once. Zero, zero, then a
        // credit of 150 give three rows, the last with 150 under Credito and the balance.
        if (!line.amount.isZero())
            completeEntry();
    }

    // After the last line.
    void finish()
    {
        if (openEntry_)
            completeEntry();
        if (request_.daily)
            addSums(QStringLiteral("SALDO DIARIO:"), day_);
        addSums(QStringLiteral("SALDO MENSAL:"), month_);
    }

    // The rows of complete entries so far.
    qsizetype completeRows() const { return openEntry_ ? entryStart_ : rows_.size(); }

    QList<LedgerRow> takeCompleteRows()
    {
        const qsizetype n = completeRows();
        QList<LedgerRow> done = rows_.first(n);
        rows_.remove(0, n);
        // entryStart_ is shifted by the rows taken so it still points at the open entry's first
        // row.
        entryStart_ -= n;
        return done;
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

    // Only the entry's last line carries the amount. It moves the running, day and month totals
    // together and fills the last row, which is that line's own row.
    void completeEntry()
    {
        const Line& last = lastOfEntry_;
        running_.add(last.credit, last.amount);
        day_.add(last.credit, last.amount);
        month_.add(last.credit, last.amount);
        LedgerRow& row = rows_.last();
        row[last.credit ? Credit : Debit] = amountText(last.amount);
        row[Balance] = amountText(running_.balance().abs(), 13);
        row[Side] = balanceMark(running_.balance());
        openEntry_ = false;
    }

    void closeDayAndMonth(const Line& line)
    {
        // For the first shown line the sums are still empty, so even though its date differs from
        // the unset lastDate_, addSums adds nothing.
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
        // Sums with neither side positive add no row, so a list with nothing shown ends without
        // "SALDO MENSAL:".
        if (!sums.debit.isPositive() && !sums.credit.isPositive())
            return;
        LedgerRow row = emptyRow();
        row[History] = caption;
        row[Debit] = amountText(sums.debit);
        row[Credit] = amountText(sums.credit);
        rows_.append(row);
    }

    LedgerRequest request_;
    Totals running_;
    Totals day_;
    Totals month_;
    QDate lastDate_;
    QString lastMonth_;
    QList<LedgerRow> rows_;
    bool openEntry_ = false;
    qsizetype entryStart_ = 0;
    Line lastOfEntry_;
};

// The statement read a part of lines at a time, each part resuming after
// the last line read.
class StreamedLedger : public LedgerRowSource {
public:
    StreamedLedger(db::Database& database, const LedgerRequest& request)
        : database_(database), request_(request),
          statement_(request, ledger::broughtForward(database, request, previousMonth(monthKeyOf(request.from))))
    {
    }

    QList<LedgerRow> fetch(int count) override
    {
        // A part holds at least 256 lines, and the call returns every complete row, which can be
        // more than count.
        const int part = std::max(count, minimumPart);
        while (!linesRead_ && statement_.completeRows() < count) {
            const QList<Line> lines = ledger::linesByDate(database_, request_, resumeAfter_, part);
            for (const Line& line : lines)
                statement_.add(line);
            // The resume key (date, Autoincremento) matches the query's order, so the next part
            // starts right after the last line read.
            if (!lines.isEmpty())
                resumeAfter_ = ledger::LinePosition{lines.last().date, lines.last().id};
            // A short part means the period is exhausted; finish then completes any open entry and
            // adds the closing sums.
            linesRead_ = lines.size() < part;
            if (linesRead_)
                statement_.finish();
        }
        QList<LedgerRow> rows = statement_.takeCompleteRows();
        // atEnd turns true only when every line has been read and no complete row is still
        // waiting.
        finished_ = linesRead_ && statement_.completeRows() == 0;
        return rows;
    }

    bool atEnd() const override { return finished_; }

private:
    static constexpr int minimumPart = 256;

    db::Database& database_;
    LedgerRequest request_;
    LedgerStatement statement_;
    std::optional<ledger::LinePosition> resumeAfter_;
    bool linesRead_ = false;
    bool finished_ = false;
};

}  // namespace

void requireLedgerAccount(db::Database& database, int branch, qint64 account)
{
    if (!accountInChart(database, branch, account))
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

std::unique_ptr<LedgerRowSource> ledgerRowSource(db::Database& database, const LedgerRequest& request)
{
    // Both checks run before the source is built, so a bad date or account throws here rather than
    // on the first fetch.
    ledger::requireValidPeriod(request);
    requireLedgerAccount(database, request.branch, request.account);
    return std::make_unique<StreamedLedger>(database, request);
}

QList<LedgerRow> ledgerRows(db::Database& database, const LedgerRequest& request)
{
    return allRows(*ledgerRowSource(database, request));
}

}  // namespace balances
