#pragma once

#include "common/money.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace db {
class Database;
}

namespace balances {

struct LedgerRequest;

namespace ledger {

// Debit and credit sums; the balance is debits minus credits.
struct Totals {
    Money debit;
    Money credit;

    Money balance() const { return debit - credit; }
    void add(bool credit, Money amount);
};

// An entry line as the inquiries show it.
struct Line {
    QDate date;
    QString month;  // Ano_Mes
    qint64 batch = 0;
    qint64 type = 0;
    QString history;
    qint64 id = 0;  // Autoincremento
    bool credit = false;
    Money amount;
};

// "dd/mm" of a date (QDate::toString reads its format anew for every row).
QString dayAndMonth(const QDate& date);

// Throws AppError when a date of the period is not a valid date.
void requireValidPeriod(const LedgerRequest& request);

// The Slcon rows of the account for `month`, added up (of the request's
// business only when one is asked for; dollar columns with `dollar`).
Totals broughtForward(db::Database& database, const LedgerRequest& request, const QString& month);

// Where a read of lines by date resumes: after this line.
struct LinePosition {
    QDate date;
    qint64 id = 0;
};

// The account's lines from the first day of the start date's month to the
// end date, by date and then in the order they were keyed: at most `limit`
// of them, those after `after` when given.
QList<Line> linesByDate(db::Database& database, const LedgerRequest& request, const std::optional<LinePosition>& after,
                        int limit);

// The account's lines of the start date's month dated from the start date to
// the end date, in the order they were keyed.
QList<Line> linesOfStartMonth(db::Database& database, const LedgerRequest& request);

}  // namespace ledger

}  // namespace balances
