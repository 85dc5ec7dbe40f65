#pragma once

// What the benchmarks share: medians, timing, and the options every one of
// them takes (--lines N, --reps R, a folder of data to reuse and the engine,
// --engine sqlite|postgres).

#include <QElapsedTimer>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <ctime>
#include <functional>
#include <optional>
#include <vector>

namespace bench {

inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

struct Timing {
    double wallMs = 0;
    double cpuMs = 0;  // this process's processor time: steadier on a shared machine
};

inline double cpuNowMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

inline Timing timeRun(const std::function<void()>& run)
{
    QElapsedTimer timer;
    const double cpuStart = cpuNowMs();
    timer.start();
    run();
    return {static_cast<double>(timer.nsecsElapsed()) / 1e6, cpuNowMs() - cpuStart};
}

struct Options {
    qint64 lines = 1000000;
    int reps = 3;
    QString folder;  // data to reuse; empty: generated
    QString engine = QStringLiteral("sqlite");
    bool onServer() const { return engine != QLatin1String("sqlite"); }
};

// "--lines N --reps R --<folderOption> DIR --engine E" in any order; nullopt when an
// argument is not one of them or lacks its value.
inline std::optional<Options> readOptions(const QStringList& arguments, const QString& folderOption,
                                          Options defaults = {})
{
    Options o = defaults;
    for (qsizetype i = 0; i < arguments.size(); i += 2) {
        if (i + 1 >= arguments.size())
            return std::nullopt;
        const QString& value = arguments[i + 1];
        if (arguments[i] == QLatin1String("--lines"))
            o.lines = value.toLongLong();
        else if (arguments[i] == QLatin1String("--reps"))
            o.reps = std::max(1, value.toInt());
        else if (arguments[i] == folderOption)
            o.folder = value;
        else if (arguments[i] == QLatin1String("--engine") &&
                 (value == QLatin1String("sqlite") || value == QLatin1String("postgres")))
            o.engine = value;
        else
            return std::nullopt;
    }
    return o;
}

}  // namespace bench
