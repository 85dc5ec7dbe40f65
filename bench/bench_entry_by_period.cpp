// The batch entry by period opening on a branch of 1,000,000 entry lines:
// its first page of lines (the controller opened, the account drop-down
// filled and the grid's first page read) against a plain query reading the
// same first 50 rows in the same order, in the same run.
//
//   bench_entry_by_period [--lines N] [--reps R] [--company DIR]
//
// The company is generated in a temporary folder (or in DIR, which a later
// run with the same DIR reuses): 200 accounts and N lines of branch 1 in
// batches of 50, spread over a year. Printed: the medians of R runs
// (default 9) and their ratios.

#include "bench/bench_support.h"
#include "bench/silent_ui.h"
#include "common/money.h"
#include "database/database.h"
#include "database/engine_error.h"
#include "database/sql_names.h"
#include "database/table.h"
#include "demo/demo_journal_writer.h"
#include "entries/batch_entry_by_period.h"
#include "session/session_context.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using bench::median;

constexpr int branch = 1;
constexpr int accounts = 200;
constexpr int linesPerBatch = 50;
constexpr int pageSize = 50;

void generate(db::Database& database, qint64 lines)
{
    db::Transaction unit(database);
    db::Table contas(database, QStringLiteral("Contas"));
    contas.open();
    for (int code = 1; code <= accounts; ++code) {
        contas.insert();
        contas.setValue(QStringLiteral("Filial"), branch);
        contas.setValue(QStringLiteral("Cod_Reduz"), code);
        contas.setValue(QStringLiteral("Nome"), QStringLiteral("CONTA %1").arg(code, 4, 10, QLatin1Char('0')));
        contas.post();
    }
    demo::JournalWriter writer(database, branch);
    // Rounds up: 1,000,001 lines give 20,001 batches, and the inner loop's bound leaves the last
    // batch with a single line.
    const qint64 batches = (lines + linesPerBatch - 1) / linesPerBatch;
    for (qint64 b = 0; b < batches; ++b) {
        demo::JournalBatch batch;
        batch.numLote = static_cast<int>(b + 1);
        // Spreads batch dates over one year: with 20,000 batches, batch 10,000 falls on day 182 (2
        // July 2025) and batch 19,999 on day 364 (31 December).
        batch.date = QDate(2025, 1, 1).addDays(static_cast<int>(b * 365 / batches));
        for (int n = 0; n < linesPerBatch && b * linesPerBatch + n < lines; ++n) {
            demo::JournalLine line;
            line.account = 1 + static_cast<int>((b * 7 + n) % accounts);
            line.side = n % 2;
            // Amounts range from 100 to 100,099 cents.
            line.cents = 100 + (b * 31 + n * 17) % 100000;
            line.historico = QStringLiteral("LANCAMENTO %1").arg(n);
            batch.lines << line;
        }
        writer.write(batch);
    }
    unit.commit();
}

// Counts every row of Loteictb, of any branch, and throws if the query fails.
qint64 lineCount(db::Database& database)
{
    QSqlQuery q = database.plainQuery();
    if (!q.exec(QStringLiteral("SELECT count(*) FROM \"Loteictb\"")) || !q.next())
        throw db::EngineError(q.lastError().text());
    return q.value(0).toLongLong();
}

// The first page as one plain query: the rows of the branch in the order of
// the index "Data_Lote", whole rows, LIMIT 50.
qint64 plainFirstPage(db::Database& database)
{
    // The ORDER BY is built from the fields of the index "Data_Lote" through the engine's
    // sortTerm, with the row identity last, so rows equal on every index field still come back in
    // a fixed order.
    const db::TableDef& def = database.tableDef(QStringLiteral("Loteictb"));
    QStringList order;
    for (const QString& field : def.index(QStringLiteral("Data_Lote"))->fields)
        order << database.engine().sortTerm(*def.field(field), db::sql::quoted(def.field(field)->name));
    order << database.engine().rowIdentity();
    QSqlQuery q = database.plainQuery();
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT * FROM \"Loteictb\" WHERE \"Filial\" = %1 ORDER BY %2 LIMIT %3")
                    .arg(branch)
                    .arg(order.join(QLatin1Char(',')))
                    .arg(pageSize)))
        throw db::EngineError(q.lastError().text());
    qint64 sum = 0;
    while (q.next())
        sum += q.value(QStringLiteral("Autoincremento")).toLongLong();
    return sum;
}

// Adds the ids of the rows currently held in the window.
qint64 idSum(entries::RowWindow<entries::StoredLine>& window)
{
    qint64 sum = 0;
    for (qsizetype i = 0; i < window.size(); ++i)
        sum += window.row(i).id;
    return sum;
}

double timeMs(const std::function<void()>& run)
{
    return bench::timeRun(run).wallMs;
}

int usage()
{
    std::fprintf(stderr, "usage: bench_entry_by_period [--lines N] [--reps R] [--company DIR]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The defaults are 1,000,000 lines, 9 repetitions and no folder.
    const auto options =
        bench::readOptions(QCoreApplication::arguments().mid(1), QStringLiteral("--company"), {1000000, 9, {}});
    if (!options)
        return usage();
    qint64 lines = options->lines;
    const int reps = options->reps;
    QString directory = options->folder;

    try {
        QTemporaryDir folder;
        // Without --company, the company lives in the temporary folder, which is removed when the
        // try block ends; a given DIR is kept and reused by a later run.
        if (directory.isEmpty())
            directory = folder.path();
        QDir().mkpath(directory);
        auto database = db::Database::openCompany(directory);
        // An existing company is reused: its row count replaces --lines, and generation is
        // skipped.
        if (lineCount(*database) > 0) {
            lines = lineCount(*database);
            std::printf("company in %s: %lld lines\n", qPrintable(directory), static_cast<long long>(lines));
        } else {
            const double generation = timeMs([&] { generate(*database, lines); });
            std::printf("generation of %lld lines of branch %d: %.0f ms\n", static_cast<long long>(lines), branch,
                        generation);
        }

        session::SessionContext session;
        session.company = database.get();
        session.branchCode = branch;
        SilentUi ui(false);
        const QString programPath = QStringLiteral("/opt/contabil/bin/contabil");

        std::vector<double> opening, page, nextPage, plain;
        qint64 viaWindow = 0;
        qint64 viaQuery = 0;
        for (int rep = 0; rep < reps; ++rep) {
            // A new controller each repetition, so every opening is measured from scratch.
            entries::BatchEntryByPeriod entry(session, ui, programPath, {}, pageSize);
            opening.push_back(timeMs([&] { entry.open(); }));
            // Taken right after opening, before any paging, so it reflects the first page the
            // opening read.
            viaWindow = idSum(entry.lines());
            page.push_back(timeMs([&] { entry.lines().showStart(); }));
            // Appends the page after the current one to the window, as scrolling on would.
            nextPage.push_back(timeMs([&] { entry.lines().append(entry.lines().pageAfter()); }));
            plain.push_back(timeMs([&] { viaQuery = plainFirstPage(*database); }));
        }
        // Only the last repetition's two sums are compared.
        if (viaWindow != viaQuery) {
            std::fprintf(stderr, "the first pages disagree: %lld / %lld\n", static_cast<long long>(viaWindow),
                         static_cast<long long>(viaQuery));
            return 1;
        }
        std::printf("opening (filters, %d accounts, first page of %d): median %.2f ms of %d\n", accounts, pageSize,
                    median(opening), reps);
        std::printf("first page again (grid window):                 median %.2f ms\n", median(page));
        std::printf("next page (scrolling on):                       median %.2f ms\n", median(nextPage));
        std::printf("plain query, same order, LIMIT %d:              median %.2f ms\n", pageSize, median(plain));
        std::printf("ratio opening / plain query: %.1f (goal: opening under 200 ms)\n",
                    median(opening) / median(plain));
        std::printf("ratio first page / plain query: %.1f\n", median(page) / median(plain));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
