#pragma once

#include "postings/posting_line.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>

#include <memory>

namespace db {
class Database;
class Table;
}  // namespace db

namespace entries {
class BatchWriter;
}

namespace postings {

// The posting line writer every posting from the other modules shares. For
// each pending line it leaves out account 0 and the sides the filter
// excludes, creates the customer's or supplier's account when it is missing
// from the destination branch, creates the batch header when it is missing,
// and appends the entry line through the batch writer. It never begins or
// commits: the caller's day unit holds the lines, the header and the
// accounts together, and tells the writer how the unit ended so that what
// it remembers of created rows stays true.
class PostingLineWriter {
public:
    PostingLineWriter(db::Database& destination, int destinationBranch, const QDate& today);
    ~PostingLineWriter();
    PostingLineWriter(const PostingLineWriter&) = delete;
    PostingLineWriter& operator=(const PostingLineWriter&) = delete;

    db::Database& destination() const { return destination_; }
    int branch() const { return branch_; }

    void setSideFilter(SideFilter filter) { filter_ = filter; }
    // Lines on an account missing from the destination branch that is not
    // created: written all the same (each such account is remembered, for
    // the summary) instead of refusing their record.
    void setWriteOnMissingAccounts(bool write) { writeOnMissing_ = write; }
    const QList<qint64>& missingAccountsWritten() const { return missingWritten_; }

    // Nivel1, Nivel2... of the accounts created on the fly (each text as typed).
    void setNewAccountLevels(const QStringList& levels) { levels_ = levels; }

    // False for a line on account 0 or of a side the filter leaves out.
    bool passes(const PendingLine& line) const;
    // The record without the lines that do not pass.
    PostingRecord passing(const PostingRecord& record) const;
    // Why the record cannot be written, in the summary's words: an amount of
    // zero or below, an account missing from the destination branch that is
    // not created, or a customer without a name whose account would be.
    // Empty when it can be written.
    QString refusal(const PostingRecord& record);

    bool accountExists(qint64 account);

    // Writes one line into the batch, creating what it needs. Throws the
    // engine's errors.
    void write(const PostingBatch& batch, const PendingLine& line);

    // What the current unit created, kept after a commit and forgotten after
    // a rollback.
    void unitCommitted();
    void unitRolledBack();
    int accountsCreatedInUnit() const { return static_cast<int>(newAccounts_.size()); }

private:
    void createAccount(const PendingLine& line);
    db::Table& accounts();

    db::Database& destination_;
    int branch_;
    QDate today_;
    SideFilter filter_ = SideFilter::All;
    bool writeOnMissing_ = false;
    QList<qint64> missingWritten_;
    QStringList levels_;
    std::unique_ptr<entries::BatchWriter> batches_;
    std::unique_ptr<db::Table> accounts_;
    QHash<qint64, bool> knownAccounts_;  // account -> exists (committed)
    QSet<qint64> newAccounts_;           // created in the current unit
    QSet<QString> knownHeaders_;         // headers seen or created (committed)
    QSet<QString> newHeaders_;           // created in the current unit
};

}  // namespace postings
