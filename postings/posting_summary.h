#pragma once

#include <QString>
#include <QStringList>

class Ui;

namespace postings {

// What a posting run wrote and what it left out, told at the end of the run
// in one message instead of one box per record.
class PostingSummary {
public:
    // One record, day or line left out, with the reason in the system's words.
    void skipped(const QString& line) { skipped_ << line; }
    // Something written that the user should look at.
    void notice(const QString& line) { notices_ << line; }
    // A batch whose lines written by this run do not balance.
    void unbalanced(const QString& line) { unbalanced_ << line; }
    void countLines(int lines) { lines_ += lines; }
    void countBatch() { ++batches_; }
    void countDeleted(int lines) { deleted_ += lines; }
    void countAccountsCreated(int accounts) { accountsCreated_ += accounts; }
    void countAccountsChanged(int accounts) { accountsChanged_ += accounts; }
    void countRepeatedDay() { ++repeatedDays_; }

    int linesWritten() const { return lines_; }
    int batchesWritten() const { return batches_; }
    int linesDeleted() const { return deleted_; }
    int accountsCreated() const { return accountsCreated_; }
    int accountsChanged() const { return accountsChanged_; }
    int repeatedDaysLeftOut() const { return repeatedDays_; }
    const QStringList& skippedLines() const { return skipped_; }
    const QStringList& unbalancedLines() const { return unbalanced_; }
    const QStringList& notices() const { return notices_; }

    // "Lançamentos gravados: N", "Lotes gravados: M", the accounts and
    // deleted lines when there were any, then every line left out and every
    // batch that does not balance.
    QStringList report() const;
    // The report in one message: information when nothing was left out,
    // a warning otherwise.
    void show(Ui& ui, const QString& caption) const;

private:
    int lines_ = 0;
    int batches_ = 0;
    int deleted_ = 0;
    int accountsCreated_ = 0;
    int accountsChanged_ = 0;
    int repeatedDays_ = 0;
    QStringList skipped_;
    QStringList unbalanced_;
    QStringList notices_;
};

}  // namespace postings
