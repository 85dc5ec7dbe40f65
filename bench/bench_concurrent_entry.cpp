// Workstations keying entry lines into the same company at once: one
// process, then four, each writing a line and its counterpart per unit of
// work through the batch writer, into a batch of its own. Prints the lines
// per second of each run, checks that no line was lost and counts the units
// that failed (a deadlock or a busy database would show there).
//
//   bench_concurrent_entry [--lines N] [--reps R] [--home DIR] [--engine sqlite|postgres]
//
// --lines: lines each process writes (default 2,000); the installation is a
// small demo generated first, or a copy of DIR. With --engine postgres its
// company 001 is copied afresh into a schema of the server libpq's
// environment names and the workstations key into that one.

#include "bench/bench_support.h"
#include "bench/demo_home.h"
#include "bench/server_company.h"
#include "database/database.h"
#include "database/engine_choice.h"
#include "database/query.h"
#include "entries/batch_writer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr qint64 firstBatchNumber = 7000000;

// One workstation: `lines` lines, a debit and its credit per unit. Exits
// with the number of units that failed (at most 255).
[[noreturn]] void workstation(const QString& directory, int station, int round, qint64 lines)
{
    int failed = 0;
    try {
        auto database = db::Database::openCompany(directory);
        entries::BatchWriter writer(*database, QDate::currentDate());
        const entries::BatchKey batch{1, firstBatchNumber + round * 100 + station, 1};
        entries::EntryLine line;
        line.batch = batch;
        line.date = QDate(2025, 6, 30);
        line.history = QStringLiteral("ESTACAO %1").arg(station);
        line.amount = Money::fromCents(1234);
        for (qint64 i = 0; i < lines / 2; ++i) {
            try {
                db::Transaction unit(*database);
                writer.ensureHeader(batch, line.date, entries::keyedOrigin);
                line.account = 1;
                line.side = entries::Side::Debit;
                writer.appendLine(line);
                line.account = 2;
                line.side = entries::Side::Credit;
                writer.appendLine(line);
                unit.commit();
            } catch (const std::exception& e) {
                if (failed++ == 0)
                    std::fprintf(stderr, "station %d: %s\n", station, e.what());
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "station %d: %s\n", station, e.what());
        _exit(255);
    }
    _exit(std::min(failed, 254));
}

struct Run {
    double linesPerSecond = 0;
    int failedUnits = 0;
    qint64 linesLost = 0;
};

Run runStations(const QString& directory, int stations, int round, qint64 lines)
{
    QElapsedTimer timer;
    timer.start();
    std::vector<pid_t> children;
    for (int s = 0; s < stations; ++s) {
        const pid_t child = fork();
        if (child == 0)
            workstation(directory, s, round, lines);
        children.push_back(child);
    }
    Run run;
    for (const pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        run.failedUnits += WIFEXITED(status) ? WEXITSTATUS(status) : 255;
    }
    const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    auto database = db::Database::openCompany(directory);
    db::Query q(*database, QStringLiteral("Select count(*) as n from Loteictb where Filial = 1 and Num_Lote >= :a "
                                          "and Num_Lote < :b"));
    q.bind(QStringLiteral("a"), firstBatchNumber + round * 100);
    q.bind(QStringLiteral("b"), firstBatchNumber + round * 100 + stations);
    q.open();
    const qint64 written = q.asInteger(QStringLiteral("n"));
    run.linesLost = stations * (lines / 2) * 2 - written - run.failedUnits * 2;
    run.linesPerSecond = static_cast<double>(written) / seconds;
    return run;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    bench::Options defaults;
    defaults.lines = 2000;
    const auto options = bench::readOptions(app.arguments().mid(1), QStringLiteral("--home"), defaults);
    if (!options) {
        std::fprintf(stderr,
                     "use: bench_concurrent_entry [--lines N] [--reps R] [--home DIR] [--engine sqlite|postgres]\n");
        return 2;
    }
    QTemporaryDir temporary;
    if (!bench::prepareHome(temporary.path(), options->folder, 1000)) {
        std::fprintf(stderr, "no demo installation\n");
        return 1;
    }
    try {
        QString directory = bench::firstCompanyDirectory(temporary.path());
        if (options->onServer()) {
            const QString server = bench::serverCompanyDirectory(temporary.path(), QStringLiteral("bench_concurrent"));
            if (!bench::copyCompanyToServer(directory, server, true))
                return 1;
            directory = server;
            db::chooseEngine(options->engine);
        }
        std::vector<double> one;
        std::vector<double> four;
        int failed = 0;
        qint64 lost = 0;
        int round = 0;
        for (int r = 0; r < options->reps; ++r) {
            for (const int stations : {1, 4}) {
                const Run run = runStations(directory, stations, round++, options->lines);
                (stations == 1 ? one : four).push_back(run.linesPerSecond);
                failed += run.failedUnits;
                lost += run.linesLost;
            }
        }
        std::printf("engine: %s, %lld lines per workstation, a line and its counterpart per durable unit\n",
                    qPrintable(db::Database::openCompany(directory)->engine().engineName()),
                    static_cast<long long>(options->lines));
        std::printf("one workstation:   median %.0f lines/s of %d\n", bench::median(one), options->reps);
        std::printf("four workstations: median %.0f lines/s together (%.2f times one)\n", bench::median(four),
                    bench::median(four) / bench::median(one));
        std::printf("units failed: %d; lines lost: %lld\n", failed, static_cast<long long>(lost));
        return failed == 0 && lost == 0 ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
