// The chart-of-accounts listing of 10,000 accounts into a text file, in its
// four orders (the classification orders with their level headings), on a
// company generated in a temporary folder.
//
//   bench_chart_listing [--benchmark_filter=...]
//
// Counters: pages and lines of the report; bytes processed are the report
// file's size.

#include "bench/silent_ui.h"
#include "chart/chart_listing.h"
#include "common/text_format.h"
#include "common/ui_port.h"
#include "database/database.h"
#include "database/table.h"
#include "reporting/report_printer.h"
#include "session/session_context.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The check after the runs expects accountCount - accountCount / 50 = 9,800 account lines, one
// fewer for each of the 200 accounts that generateChart marks with Balancete "N".
constexpr int accountCount = 10000;
constexpr int branch = 1;

// Left-pads with zeros to the width, so code(7, 3) gives "007"; a wider value is kept whole, so
// code(12345, 3) stays "12345".
QString code(int value, int width)
{
    return QString::number(value).rightJustified(width, QLatin1Char('0'));
}

// 5 level-1 groups of 4 x 5 x 5 level-2 to level-4 groups, 4 level-5 codes
// (one without a description), 20 accounts under each level-4 group.
void generateChart(db::Database& database)
{
    // Code widths of levels 1 to 8; Nivel9 is written separately with width 6.
    const int widths[8] = {2, 3, 3, 3, 4, 6, 6, 6};
    // All level rows and accounts are committed together, only when commit at the end is reached.
    db::Transaction transaction(database);
    for (int level = 1; level <= 8; ++level) {
        db::Table levels(database, QStringLiteral("Conniv%1").arg(level));
        levels.open();
        // Levels 1 to 4 get codes 1 to 25; levels 5 to 8 get codes 2 to 4 only, because code 1 is
        // skipped below.
        const int codes = level <= 4 ? 25 : 4;
        for (int c = 1; c <= codes; ++c) {
            if (level >= 5 && c == 1)
                continue;  // code 1 of the lower levels has no description row
            levels.insert();
            levels.setValue(QStringLiteral("Filial"), branch);
            levels.setValue(QStringLiteral("Nivel%1").arg(level), code(c, widths[level - 1]));
            levels.setValue(QStringLiteral("Descric%1").arg(level),
                            QStringLiteral("GRUPO %1 DO NIVEL %2").arg(c).arg(level));
            // For example, level 3 code 7 gets the auxiliary classification "3.7".
            levels.setValue(QStringLiteral("Classif_Aux%1").arg(level), QStringLiteral("%1.%2").arg(level).arg(c));
            levels.post();
        }
    }
    db::Table accounts(database, QStringLiteral("Contas"));
    accounts.open();
    for (int n = 1; n <= accountCount; ++n) {
        // Twenty accounts per group: accounts 1 to 20 are group 0 and 9,981 to 10,000 are group
        // 499.
        const int group = (n - 1) / 20;  // 500 level-4 groups
        // For n = 1234, group 61 gives levels 1, 3, 3, 2, then level 5 is 1 + 1234 % 4 = 3; every
        // account whose number is a multiple of 4 lands on level-5 code 1, which has no
        // description row, and levels 6 to 8 always use code 1.
        const int levelCodes[8] = {
            1 + group / 100, 1 + group / 25 % 4, 1 + group / 5 % 5, 1 + group % 5, 1 + n % 4, 1, 1, 1};
        accounts.insert();
        accounts.setValue(QStringLiteral("Filial"), branch);
        accounts.setValue(QStringLiteral("Cod_Reduz"), n);
        // Multiplying by 7919 modulo 10,000 scatters the leading number, so name order differs
        // from code order: n = 2 gives "CONTA 5838 2".
        accounts.setValue(QStringLiteral("Nome"), QStringLiteral("CONTA %1 %2").arg((n * 7919) % accountCount).arg(n));
        // Every 50th account, 200 in all, is written with "N".
        accounts.setValue(QStringLiteral("Balancete"), n % 50 == 0 ? QStringLiteral("N") : QStringLiteral("S"));
        accounts.setValue(QStringLiteral("Classif_Aux"), QStringLiteral("AUX.%1").arg(n));
        for (int level = 1; level <= 8; ++level)
            accounts.setValue(QStringLiteral("Nivel%1").arg(level), code(levelCodes[level - 1], widths[level - 1]));
        // Nivel9 is the account number itself, so no two accounts share a full classification.
        accounts.setValue(QStringLiteral("Nivel9"), code(n, 6));
        accounts.post();
    }
    transaction.commit();
}

// The directory is declared before the database, so the database is destroyed first, while its
// folder still exists.
struct Company {
    QTemporaryDir dir;
    std::unique_ptr<db::Database> database;

    Company()
    {
        database = db::Database::openCompany(dir.path());
        generateChart(*database);
    }
};

// A function-local static: the chart is generated once, on first use, outside any timed loop, and
// all four benchmarks list the same company.
Company& company()
{
    static Company generated;
    return generated;
}

void BM_ChartListing(benchmark::State& state, chart::ChartListingOrder order)
{
    Company& c = company();
    QTemporaryDir output;
    session::SessionContext session;
    session.company = c.database.get();
    session.homeFolder = output.path();
    session.moduleName = QStringLiteral("CONTABILIDADE");
    session.branchName = QStringLiteral("MATRIZ");
    session.branchCode = branch;
    session.printing.pitchCode = reporting::compressedPitch;
    SilentUi ui(true);
    reporting::ReportPrinter printer(session, ui);
    printer.settings().mode = reporting::PrintMode::Text;
    printer.settings().target = reporting::PrintTarget::Port;
    printer.settings().linesPerPage = 66;
    printer.settings().outputName = output.filePath(QStringLiteral("plano.txt"));

    chart::ChartListingParameters parameters;
    parameters.order = order;
    parameters.auxiliaryClassification = true;
    reporting::ListingOutcome outcome;
    // Only the listing runs inside the loop; the printer and its output file name are reused by
    // every iteration.
    for (auto _ : state)
        outcome = chart::ChartListing(printer).run(parameters);
    const qint64 size = QFileInfo(printer.settings().outputName).size();
    // Uses the file size left by the last iteration for every iteration, which holds only while
    // each run writes a file of the same size.
    state.SetBytesProcessed(state.iterations() * size);
    state.counters["pages"] = outcome.pages;
    state.counters["lines"] = outcome.lines;
    if (outcome.lines != accountCount - accountCount / 50)
        state.SkipWithError("unexpected number of account lines");
}

}  // namespace

BENCHMARK_CAPTURE(BM_ChartListing, classification, chart::ChartListingOrder::Classification)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_ChartListing, classification_name, chart::ChartListingOrder::ClassificationName)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_ChartListing, name, chart::ChartListingOrder::Name)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ChartListing, code, chart::ChartListingOrder::Code)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
