#pragma once

#include <functional>

class Ui;

namespace db {

class Database;
class Table;

// The units of work of a batch job. Each unit runs in one transaction and is
// committed whole or rolled back whole, so a job killed at any moment leaves
// every unit as before or complete, and running it again finishes the work.
//  - A unit refused for one of its rows (a key violation, a record the user
//    gave up waiting for) is shown, counted as left undone, and the job goes
//    on with the next unit.
//  - A failure of the database as a whole (its file cannot be written, or
//    another process kept it busy past the retry policy's bound) is shown
//    once and stops the job: every later unit is counted as left undone
//    without being tried.
class BatchUnits {
public:
    BatchUnits(Database& database, Ui& ui);

    // Runs one unit: `write` makes its changes, posting rows with post(), and
    // returns false when one was refused; an engine error it throws is
    // handled here. True when the unit was committed; otherwise it was rolled
    // back and counted, and the caller cancels what its tables were editing.
    bool run(const std::function<bool()>& write);

    // Counts a unit left undone before it could be run (a locked row the
    // user did not wait for); with stopped() true, each remaining unit.
    void leaveUndone() { ++leftUndone_; }

    // The post and save of the common data services, for a row of a unit: a
    // refused row is shown and gives false; a failure of the database is
    // thrown on, for run() to stop the job.
    bool post(Table& table);

    bool stopped() const { return stopped_; }
    int written() const { return written_; }
    int leftUndone() const { return leftUndone_; }

private:
    Database& database_;
    Ui& ui_;
    bool stopped_ = false;
    int written_ = 0;
    int leftUndone_ = 0;
};

}  // namespace db
