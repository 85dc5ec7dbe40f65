#pragma once

#include "books/trial_balance_figures.h"
#include "books/trial_balance_period.h"

#include <QMap>
#include <QString>

#include <array>

namespace db {
class Table;
}

namespace session {
struct SessionContext;
}

namespace books {

struct TwelveMonthParameters;

inline constexpr int monthColumns = 12;

// A row of TmpBal: an account (code above 0) or a level group.
struct TwelveMonthRow {
    qint64 code = 0;
    QString name;
    std::array<DebitCredit, monthColumns> months{};

    DebitCredit accumulated() const;
    bool isZero() const;
};

// The rows by key: an account's nine level codes, or a group's level codes
// padded with blanks to 21 characters (levels 7 and 8: 27 and 33), so that
// a group sorts ahead of its members.
using TwelveMonthRows = QMap<QString, TwelveMonthRow>;

// The months of the columns: from the first month of the period, at most
// twelve, none after its last.
QStringList twelveMonthColumns(const TrialBalancePeriod& period);

// The build phase: the accounts of the range (index "Niveis") with their
// level groups, each month's debits and credits added to its column.
TwelveMonthRows buildTwelveMonthRows(session::SessionContext& session, const TwelveMonthParameters& parameters,
                                     const QStringList& months);

// Writes the rows into the work table (emptied before), in one unit; the
// account rows carry the branch.
void writeTwelveMonthRows(db::Table& workTable, const TwelveMonthRows& rows, int branch);

// A row of the work table read back.
TwelveMonthRow readTwelveMonthRow(const db::Table& workTable);

}  // namespace books
