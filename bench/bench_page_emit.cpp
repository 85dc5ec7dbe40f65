// PageEmit of the report printer: 1,000 text pages of 132 columns by 66
// lines into a file, and the cost of clearing a page.
//
//   bench_page_emit [--benchmark_filter=...]
//
// Bytes processed are the report text written (pitch byte, ESC "2", the
// lines and their CR LF). The "allocations" counters count calls of
// operator new per page.

#include "bench/silent_ui.h"
#include "common/ui_port.h"
#include "reporting/report_printer.h"
#include "session/session_context.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long long> allocations{0};

}  // namespace

void* operator new(std::size_t size)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace {

using namespace reporting;

constexpr int pages = 1000;
constexpr int width = 132;
constexpr int length = 66;

struct Bench {
    QTemporaryDir dir;
    session::SessionContext session;
    SilentUi ui{true};
    ReportPrinter printer{session, ui};
    QString line = QStringLiteral("000123 CAIXA E EQUIVALENTES DE CAIXA         1.1.01.001.0001  "
                                  "        1.234.567,89D        9.876,54        1.111,11   1.235.000,00D");

    explicit Bench(const QString& output)
    {
        session.homeFolder = dir.path();
        session.moduleName = QStringLiteral("CONTABILIDADE");
        session.printing.pitchCode = compressedPitch;
        printer.settings().mode = PrintMode::Text;
        printer.settings().target = PrintTarget::Port;
        printer.settings().outputName = output.isEmpty() ? dir.filePath(QStringLiteral("report.txt")) : output;
        printer.settings().linesPerPage = length;
        line = line.leftJustified(width - 10, QLatin1Char(' '), true);
    }

    void composePage(int page)
    {
        printer.pageClear();
        for (int l = 1; l <= length; ++l)
            printer.pageWrite(l, 1 + (page + l) % 10, line);
    }

    qint64 bytesPerPage() const { return 3 + qint64(length) * (width + 2); }
};

// PageEmit alone: the same composed page sent 1,000 times.
void BM_PageEmit(benchmark::State& state, const char* output)
{
    Bench bench{QString::fromLatin1(output)};
    bench.printer.startReport(width);
    bench.printer.outputOpen();
    bench.composePage(0);
    bench.printer.pageNumber = 1;
    long long allocated = 0;
    for (auto _ : state) {
        const long long before = allocations.load();
        for (int page = 0; page < pages; ++page)
            bench.printer.pageEmit();
        allocated += allocations.load() - before;
    }
    bench.printer.outputClose();
    state.SetBytesProcessed(state.iterations() * pages * bench.bytesPerPage());
    state.counters["allocations/page"] = double(allocated) / double(state.iterations() * pages);
}

// A whole run: every page cleared, composed line by line and emitted.
void BM_ComposeAndEmit(benchmark::State& state)
{
    Bench bench{QString()};
    for (auto _ : state) {
        bench.printer.startReport(width);
        bench.printer.outputOpen();
        bench.printer.pageEmit();
        for (int page = 1; page <= pages; ++page) {
            bench.composePage(page);
            bench.printer.pageEmit();
        }
        bench.printer.outputClose();
    }
    state.SetBytesProcessed(state.iterations() * pages * bench.bytesPerPage());
    if (QFileInfo(bench.printer.settings().outputName).size() != pages * bench.bytesPerPage())
        state.SkipWithError("unexpected report size");
}

// PageClear of a composed page.
void BM_PageClear(benchmark::State& state)
{
    Bench bench{QString()};
    long long allocated = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bench.composePage(1);
        state.ResumeTiming();
        const long long before = allocations.load();
        bench.printer.pageClear();
        allocated += allocations.load() - before;
    }
    state.counters["allocations/clear"] = double(allocated) / double(state.iterations());
}

}  // namespace

// Rates by wall-clock time: the writes to the file count.
BENCHMARK_CAPTURE(BM_PageEmit, file, "")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_PageEmit, dev_null, "/dev/null")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ComposeAndEmit)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PageClear)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
