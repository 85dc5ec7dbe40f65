#pragma once

#include <QElapsedTimer>
#include <QString>

namespace db {

// How long a write waits for another workstation before it gives up: a row
// another session holds for editing, or the database while another process
// writes to it. The pauses between tries grow from the first to the longest,
// doubling each time, and the wait ends once `boundMs` have passed in all.
// The program's settings fill it (see the README's retry settings); this
// layer only receives it.
struct RetryPolicy {
    int firstPauseMs = 50;
    int longestPauseMs = 2000;
    int boundMs = 30000;

    // The bound for messages: "30 s", "1,5 s".
    QString boundText() const;
};

// One wait under a policy, from its first refusal: each pause() sleeps the
// next pause, cut to what is left of the bound.
class RetryWait {
public:
    explicit RetryWait(const RetryPolicy& policy);

    // Sleeps before the next try; false, without sleeping, once the bound is
    // spent.
    bool pause();

    int pauses() const { return pauses_; }
    qint64 elapsedMs() const { return since_.elapsed(); }

private:
    RetryPolicy policy_;
    QElapsedTimer since_;
    int nextPauseMs_;
    int pauses_ = 0;
};

}  // namespace db
