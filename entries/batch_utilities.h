#pragma once

#include <QDate>
#include <QString>

class Ui;

namespace db {
class Database;
}

// The maintenance utilities of the batch tables. None asks for a
// permission, calls the processing-date guard, writes the audit log or
// recomputes batch totals. Each says what it did through its result and
// tells refusals through the Ui port.
namespace entries {

// Creates a header with only its key for every batch that has lines of the
// branch dated from `from` to `to` and no header. Each header is its own
// unit. Returns the number created.
int generateHeadersFromLines(db::Database& database, int branch, const QDate& from, const QDate& to, Ui& ui);

// The batches the copy works on: branch 1, type 8, whatever the session's
// branch.
inline constexpr int copyBranch = 1;
inline constexpr int copyType = 8;

struct BatchCopy {
    bool refused = false;  // told why
    int linesCopied = 0;
};

// Copies batch `source` of branch 1 and type 8 into batch `destination`
// dated `date`: the header (kept when the destination exists) and every
// line, with the new date, Ano_Mes and Dt_Lancam = today. The copy is one
// unit: a run stopped half-way copies nothing, and running it again copies
// the whole batch.
BatchCopy copyBatch(db::Database& database, qint64 source, qint64 destination, const QDate& date, const QDate& today,
                    Ui& ui);

// Asks "Confirma exclusao dos lançamentos ?" and deletes every line of the
// branch dated on or before `date`, of every type, in one statement;
// headers stay. -1 when not confirmed, else the lines deleted.
int deleteLinesUntil(db::Database& database, int branch, const QDate& date, Ui& ui);

// The account whose lines the removal takes away with their counterparts.
inline constexpr qint64 removedAccount = 310;

// Removes, among the branch's lines of type 2 and month `yearMonth`
// ("YYYYMM") in key order, each line of account 310 together with the line
// just before it (its counterpart). When the account-310 line is the first
// of the selection, the first two lines are removed. When the line before it
// was already removed (two account-310 lines in a row), the account-310 line
// goes alone. Each pair is one unit. Returns the lines removed.
int removeAccount310Lines(db::Database& database, int branch, const QString& yearMonth, Ui& ui);

}  // namespace entries
