#pragma once

#include "books/trial_balance_figures.h"

#include <QDate>
#include <QHash>
#include <QString>

namespace db {
class Database;
}

namespace books {

// The figures of an account in the income statement of a month.
struct StatementFigures {
    DebitCredit accumulated;  // Slcon of the month, before the closing when it zeroed the account
    DebitCredit month;        // the month's entry lines but the closing batch's
};

// The statement figures of every account of the filter's branch (and
// business) for the month "YYYYMM": the month's entry lines of the accounts
// marked SaiDemo "S" from its first day on, those of batch type 9 (the
// year-end closing) apart; and the month's Slcon totals, from which, when
// they are equal, the closing debits and credits are taken off, so that in
// the closing month a result account shows its balance before the closing.
QHash<qint64, StatementFigures> statementFigures(db::Database& database, const FiguresFilter& filter,
                                                 const QString& month, const QDate& firstDay);

}  // namespace books
