#pragma once

#include <QDate>
#include <QString>

#include <optional>

class Ui;

namespace db {
class Database;
}

namespace entries {

// The mark of the lines the transfer copied: no other process writes it.
inline const QString transferMark = QStringLiteral("01");

// The branch a branch's entries are transferred to: 1 -> 10, 20 -> 21.
std::optional<int> transferDestination(int sourceBranch);

// The transfer of a period's entry lines from branch 1 to 10 (or 20 to 21),
// with the headers, accounts and level rows (1 to 5) the copies need.
// Its units: one day of lines (the marked copies of the day deleted and the
// day copied again, with the headers it needs), one account, one level row.
// A run stopped half-way leaves whole days; running it again for the same
// period replaces every marked copy, so it ends as one whole run would.
class EntryTransfer {
public:
    EntryTransfer(db::Database& database, int sourceBranch, Ui& ui);

    // Whether the session's branch can be transferred; when not, says so.
    bool checkBranch();

    // False when the branch cannot be transferred (told) or a unit was left
    // undone (told).
    bool run(const QDate& from, const QDate& to);

    int linesDeleted() const { return linesDeleted_; }
    int linesCopied() const { return linesCopied_; }
    int headersCreated() const { return headersCreated_; }
    int accountsCopied() const { return accountsCopied_; }
    int levelRowsCopied() const { return levelRowsCopied_; }
    int unitsLeftUndone() const { return unitsLeftUndone_; }

private:
    struct DayCounts {
        int deleted = 0;
        int copied = 0;
        int headers = 0;
    };
    DayCounts transferDay(const QDate& day);
    void transferAccounts();
    void transferLevel(int level);

    db::Database& database_;
    int source_;
    int destination_ = 0;
    Ui& ui_;
    int linesDeleted_ = 0;
    int linesCopied_ = 0;
    int headersCreated_ = 0;
    int accountsCopied_ = 0;
    int levelRowsCopied_ = 0;
    int unitsLeftUndone_ = 0;
    bool stopped_ = false;
};

}  // namespace entries
