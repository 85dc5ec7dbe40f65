#pragma once

#include "postings/posting_line.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>

#include <memory>
#include <optional>

class Ui;

namespace db {
class BatchUnits;
}

namespace postings {

class PostingLineWriter;
class PostingSummary;

// Writes a posting run day by day. Each day's lines, with the header and the
// accounts they need, are one unit of work: a run stopped at any moment
// leaves every day either as before or whole, and running it again writes
// the days that are missing.
//
// Before a day is written its lines are compared with the lines the
// destination already holds for that day in batches of the same type: when
// one of them is there already the day was posted before, and what happens
// is the run's RepeatedPosting choice (the question is asked once per run,
// No by default).
class PostingDays {
public:
    PostingDays(PostingLineWriter& writer, Ui& ui, RepeatedPosting repeated, PostingSummary& summary);
    ~PostingDays();
    PostingDays(const PostingDays&) = delete;
    PostingDays& operator=(const PostingDays&) = delete;

    // Whether the earlier lines of a day are looked for in every batch of
    // the type (a batch numbered by the period, not by the day) rather than
    // in the day's own batch only.
    void setCompareEveryBatchOfType(bool every) { everyBatchOfType_ = every; }

    // Writes the day's records into the batch as one unit. Records refused
    // by the writer and lines that do not pass it are left out (the refused
    // ones with a line in the summary); a day with nothing left writes
    // nothing, not even its header. False when the day was left out or its
    // unit was not written.
    bool writeDay(const PostingBatch& batch, const QDate& day, const QList<PostingRecord>& records);

    // True once a failure of the database stopped the run.
    bool stopped() const;
    int daysLeftUndone() const;

    // Adds to the summary every batch whose lines written by this run do
    // not balance. Called once at the end of the run.
    void finish();

private:
    bool writtenBefore(const PostingBatch& batch, const QDate& day, const QList<PostingRecord>& records);
    bool mayRepeat(const PostingBatch& batch, const QDate& day);

    struct Sums {
        entries::BatchKey key;
        Money debit;
        Money credit;
    };

    PostingLineWriter& writer_;
    Ui& ui_;
    RepeatedPosting repeated_;
    PostingSummary& summary_;
    std::unique_ptr<db::BatchUnits> units_;
    bool everyBatchOfType_ = false;
    std::optional<bool> repeatAnswer_;
    QList<Sums> sums_;  // in the order the batches were first written
};

}  // namespace postings
