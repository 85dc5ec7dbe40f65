// The export of every section of a large company against one plain query
// per table reading the same rows in the same order, the export's peak
// memory, and the import of a branch's file into the empty branch 9 against
// the export of that same file.
//
//   bench_export [--lines N] [--reps R] [--home DIR]
//
// Without --home a demo installation of N lines (default 1,000,000) is
// generated first, in a child process, so that the peak memory printed is
// the export's own; with --home a copy of that installation is used.

#include "bench/bench_support.h"
#include "bench/demo_home.h"
#include "bench/silent_ui.h"
#include "database/database.h"
#include "database/engine_error.h"
#include "database/query.h"
#include "database/sql_names.h"
#include "demo/demo_passwords.h"
#include "export/movement_export.h"
#include "export/movement_import.h"
#include "session/access_check.h"
#include "session/audit_log.h"
#include "session/program_settings.h"
#include "session/session_context.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace {

using bench::median;
using bench::timeRun;
using bench::Timing;

constexpr int importBranch = 9;

// Every row of every exported table, every field read, in key order: what
// a plain query costs for the rows the export writes.
qint64 plainQueries(db::Database& database)
{
    qint64 cells = 0;
    for (const exporting::RecordLayout& layout : exporting::recordLayouts()) {
        const db::TableDef& def = database.tableDef(layout.table);
        QStringList order;
        for (const QString& field : def.primaryKey)
            order << database.engine().sortTerm(*def.field(field), db::sql::quoted(def.field(field)->name));
        QSqlQuery q = database.plainQuery();
        q.setForwardOnly(true);
        if (!q.exec(QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(db::sql::quoted(def.name), order.join(','))))
            throw db::EngineError(q.lastError().text());
        // The column count is taken once after exec and used for every row.
        const int columns = q.record().count();
        while (q.next())
            for (int i = 0; i < columns; ++i)
                cells += q.value(i).isNull() ? 0 : 1;
    }
    return cells;
}

// VmHWM is given in kB, so "VmHWM:   204800 kB" gives 200.0 MB; returns 0 when /proc/self/status
// cannot be opened or has no such line.
double peakMemoryMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

// Answers every access prompt with the demo batch-entry password whatever it is asked, so the
// import runs without a person at the keyboard.
class DemoPassword : public session::AccessPasswordPrompt {
public:
    std::optional<session::AccessAnswer> askAccessPasswords(int, const QString&, bool) override
    {
        return session::AccessAnswer{QString::fromLatin1(demo::passwords::batchEntry), {}, {}};
    }
};

// Deletes the branch's rows from each exported table that has a Filial field; tables without one
// are skipped.
void emptyBranch(db::Database& database, int branch)
{
    for (const exporting::RecordLayout& layout : exporting::recordLayouts()) {
        if (!database.tableDef(layout.table).field(QStringLiteral("Filial")))
            continue;
        db::Query remove(database, QStringLiteral("Delete from %1 where Filial = :Filial").arg(layout.table));
        remove.bind(QStringLiteral("Filial"), branch);
        remove.exec();
    }
}

int usage()
{
    std::fprintf(stderr, "usage: bench_export [--lines N] [--reps R] [--home DIR]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const auto options = bench::readOptions(QCoreApplication::arguments().mid(1), QStringLiteral("--home"));
    // Only the SQLite engine is accepted; --engine postgres gives the usage message.
    if (!options || options->onServer())
        return usage();
    try {
        QTemporaryDir temporary;
        const QString home = temporary.filePath(QStringLiteral("home"));
        if (!bench::prepareHome(home, options->folder, options->lines))
            return 1;
        auto database = bench::openFirstCompany(home);
        SilentUi ui(true);
        const QString out = temporary.filePath(QStringLiteral("saida"));
        QDir().mkpath(out);

        std::vector<double> queryWall, queryCpu, exportWall, exportCpu;
        qint64 cells = 0;
        qint64 records = 0;
        for (int rep = 0; rep < options->reps; ++rep) {
            // The plain queries and the export alternate within each repetition, so both run under
            // the same conditions.
            const Timing q = timeRun([&] { cells = plainQueries(*database); });
            const Timing e = timeRun([&] {
                exporting::MovementExport run(*database, ui);
                // The last member, std::nullopt here and 1 in the second loop, sets the branch
                // exported; the printed text calls this run every branch.
                if (!run.run({out, exporting::allSections(), {}, {}, std::nullopt}))
                    throw db::EngineError(QStringLiteral("the export failed"));
                records = run.totalRecords();
            });
            queryWall.push_back(q.wallMs);
            queryCpu.push_back(q.cpuMs);
            exportWall.push_back(e.wallMs);
            exportCpu.push_back(e.cpuMs);
        }
        // Read before the imports run, since the value only ever rises.
        const double exportPeak = peakMemoryMb();
        std::printf("records exported (every section, every branch): %lld; file %.1f MB\n",
                    static_cast<long long>(records),
                    QFile(QDir(out).filePath(exporting::exportFileName)).size() / 1048576.0);
        std::printf("plain queries, every row and field of the exported tables: median %.0f ms (cpu %.0f ms) of %d\n",
                    median(queryWall), median(queryCpu), options->reps);
        std::printf("export of every section:                                   median %.0f ms (cpu %.0f ms) of %d\n",
                    median(exportWall), median(exportCpu), options->reps);
        std::printf("ratio export / plain queries: %.2f wall, %.2f cpu (goal: at most 2.00)\n",
                    median(exportWall) / median(queryWall), median(exportCpu) / median(queryCpu));
        std::printf("peak memory of this process after the exports: %.1f MB (goal: under 100 MB); %lld cells read\n",
                    exportPeak, static_cast<long long>(cells));

        // The import: branch 1's file into the empty branch 9, against the
        // export of that same file.
        session::ProgramSettings settings(home);
        settings.setValue(session::audit_settings::pauseBeforeKey, 0);
        settings.setValue(session::audit_settings::pauseAfterKey, 0);
        DemoPassword prompt;
        session::SessionContext session;
        session.company = database.get();
        session.settings = &settings;
        session.accessPrompt = &prompt;
        // The session's branch, 9, is the empty branch the import targets.
        session.branchCode = importBranch;
        session.userCode = QStringLiteral("SUP");
        std::vector<double> branchWall, branchCpu, importWall, importCpu;
        qint64 lines = 0;
        for (int rep = 0; rep < options->reps; ++rep) {
            const Timing e = timeRun([&] {
                exporting::MovementExport run(*database, ui);
                if (!run.run({out, exporting::allSections(), {}, {}, 1}))
                    throw db::EngineError(QStringLiteral("the export of branch 1 failed"));
                // The count of "MV" records is what the report prints as entry lines.
                lines = run.records("MV");
            });
            // Branch 9 is emptied outside the timing in every repetition, so each import starts
            // from an empty branch.
            emptyBranch(*database, importBranch);
            const Timing i = timeRun([&] {
                exporting::MovementImport run(session, ui);
                exporting::ImportParameters parameters;
                // Reads the file that the branch-1 export just wrote into the output folder.
                parameters.filePath = QDir(out).filePath(exporting::exportFileName);
                // On failure each problem is printed before the throw, which the outer catch turns
                // into exit status 1.
                if (!run.run(parameters)) {
                    for (const auto& problem : run.problems())
                        std::fprintf(stderr, "%s\n", qPrintable(problem.text()));
                    throw db::EngineError(QStringLiteral("the import failed"));
                }
            });
            branchWall.push_back(e.wallMs);
            branchCpu.push_back(e.cpuMs);
            importWall.push_back(i.wallMs);
            importCpu.push_back(i.cpuMs);
        }
        std::printf("export of branch 1 (%lld entry lines):  median %.0f ms (cpu %.0f ms) of %d\n",
                    static_cast<long long>(lines), median(branchWall), median(branchCpu), options->reps);
        std::printf("import of that file into empty branch %d: median %.0f ms (cpu %.0f ms) of %d\n", importBranch,
                    median(importWall), median(importCpu), options->reps);
        std::printf("ratio import / export: %.2f wall, %.2f cpu (goal: at most 3.00)\n",
                    median(importWall) / median(branchWall), median(importCpu) / median(branchCpu));
        // The high-water mark includes the export peak, so this is never below the earlier value.
        std::printf("peak memory of this process after the imports: %.1f MB\n", peakMemoryMb());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
