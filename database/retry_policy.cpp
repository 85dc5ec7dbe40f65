/*
 * Formats the retry bound for messages and runs one growing wait. RetryWait starts its clock when
 * constructed; each pause() sleeps the next pause, cut to what is left of the bound, and then
 * doubles the pause up to the longest.
 */
#include "database/retry_policy.h"

#include <QThread>

#include <algorithm>

namespace db {

QString RetryPolicy::boundText() const
{
    // Whole seconds print without decimals (30000 gives "30 s"); otherwise one decimal with a
    // comma, so 1500 gives "1,5 s".
    if (boundMs % 1000 == 0)
        return QStringLiteral("%1 s").arg(boundMs / 1000);
    const QString seconds = QString::number(boundMs / 1000.0, 'f', 1);
    return QStringLiteral("%1 s").arg(QString(seconds).replace(QLatin1Char('.'), QLatin1Char(',')));
}

// A first pause of zero or less becomes 1 ms, so doubling still makes the pauses grow.
RetryWait::RetryWait(const RetryPolicy& policy) : policy_(policy), nextPauseMs_(std::max(1, policy.firstPauseMs))
{
    since_.start();
}

bool RetryWait::pause()
{
    const qint64 left = policy_.boundMs - since_.elapsed();
    if (left <= 0)
        return false;
    QThread::msleep(static_cast<unsigned long>(std::min<qint64>(nextPauseMs_, left)));
    const qint64 doubled = qint64(nextPauseMs_) * 2;
    // With first 50 and longest 2000 the pauses run 50, 100, 200, 400, 800, 1600 and then stay at
    // 2000; a first pause above the longest stays as it is.
    nextPauseMs_ = static_cast<int>(std::min<qint64>(doubled, std::max(nextPauseMs_, policy_.longestPauseMs)));
    ++pauses_;
    return true;
}

}  // namespace db
