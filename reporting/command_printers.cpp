/*
 * Lists the spooler's queues by running lpstat -e, one trimmed name per nonblank output line;
 * entries and hasQueue each run the command again on every call.
 */
#include "reporting/command_printers.h"

#include <QProcess>

namespace reporting {

QStringList CommandPrinters::queues() const
{
    QProcess lpstat;
    lpstat.start(QStringLiteral("lpstat"), {QStringLiteral("-e")});
    // Failing to start, running past ten seconds or exiting non-zero all give an empty list rather
    // than an error.
    if (!lpstat.waitForStarted() || !lpstat.waitForFinished(10000) || lpstat.exitCode() != 0)
        return {};
    QStringList names;
    for (const QString& line : QString::fromLocal8Bit(lpstat.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const QString name = line.trimmed();
        if (!name.isEmpty())
            names.append(name);
    }
    return names;
}

QStringList CommandPrinters::entries() const
{
    QStringList list;
    // Each entry pairs a queue with itself, as in "lab on lab".
    for (const QString& queue : queues())
        list.append(queue + QStringLiteral(" on ") + queue);
    return list;
}

bool CommandPrinters::hasQueue(const QString& port) const
{
    return queues().contains(port);
}

}  // namespace reporting
