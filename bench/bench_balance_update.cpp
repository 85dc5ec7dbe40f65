// The balance update of a year of a large company against one plain
// read-only query computing the same cumulative month x account x business
// totals (a window function over the same lines), in the same run; and the
// update's peak memory.
//
//   bench_balance_update [--lines N] [--reps R] [--home DIR] [--engine sqlite|postgres]
//
// Without --home a demo installation of N lines (default 1,000,000) is
// generated first, in a child process, so that the peak memory printed is
// the update's own; with --home a copy of that installation is updated.
// Branch 1 of company 001 is updated over every month its lines have; then
// one month alone. With --engine postgres company 001 is copied into a
// schema of the server libpq's environment names (once: a later run reuses
// it) and the update and the query both run there: the query is the
// server's own.

#include "balances/balance_update.h"
#include "bench/bench_support.h"
#include "bench/demo_home.h"
#include "bench/server_company.h"
#include "bench/silent_ui.h"
#include "database/database.h"
#include "database/engine_error.h"
#include "database/query.h"
#include "session/program_settings.h"
#include "session/session_context.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <sys/resource.h>
#include <vector>

namespace {

using bench::median;

double plainQueryMs(const QSqlDatabase& connection);

// On a server, on a connection of its own with the server's own settings,
// not the program's session settings; on a file, on the company's own
// connection (its page cache).
double plainQueryMs(db::Database& database)
{
    if (database.engine().engineName() != QLatin1String("postgres"))
        return plainQueryMs(database.engine().connection());
    QSqlDatabase own = QSqlDatabase::cloneDatabase(database.engine().connection(), QStringLiteral("bench-plain"));
    const double ms = [&] {
        if (!own.open())
            throw db::EngineError(own.lastError().text());
        QSqlQuery path(own);
        path.prepare(QStringLiteral("SELECT set_config('search_path', ?, false)"));
        path.addBindValue(QStringLiteral("\"%1\", pg_catalog").arg(database.filePath()));
        if (!path.exec())
            throw db::EngineError(path.lastError().text());
        return plainQueryMs(own);
    }();
    own = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("bench-plain"));
    return ms;
}

double plainQueryMs(const QSqlDatabase& connection)
{
    QElapsedTimer timer;
    timer.start();
    QSqlQuery q(connection);
    q.setForwardOnly(true);
    const bool ran = q.exec(
        QStringLiteral("SELECT \"Ano_Mes\", \"Cod_Reduz\", \"CodNegocio\", "
                       "SUM(SUM(CASE WHEN \"D_C\" = 0 THEN CAST(\"Vlr_Contab\" * 100 AS INTEGER) ELSE 0 END)) OVER w, "
                       "SUM(SUM(CASE WHEN \"D_C\" = 0 THEN 0 ELSE CAST(\"Vlr_Contab\" * 100 AS INTEGER) END)) OVER w "
                       "FROM \"Loteictb\" WHERE \"Filial\" = 1 GROUP BY \"Ano_Mes\", \"Cod_Reduz\", \"CodNegocio\" "
                       "WINDOW w AS (PARTITION BY \"Cod_Reduz\", \"CodNegocio\" ORDER BY \"Ano_Mes\")"));
    if (!ran)
        throw db::EngineError(q.lastError().text());
    qint64 rows = 0;
    while (q.next())
        ++rows;
    return timer.nsecsElapsed() / 1e6;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const auto options = bench::readOptions(app.arguments().mid(1), QStringLiteral("--home"));
    if (!options) {
        std::fprintf(stderr,
                     "use: bench_balance_update [--lines N] [--reps R] [--home DIR] [--engine sqlite|postgres]\n");
        return 2;
    }
    const int reps = options->reps;
    QTemporaryDir temporary;
    const QString home = temporary.path();
    if (!bench::prepareHome(home, options->folder, options->lines)) {
        std::fprintf(stderr, "no demo installation in %s\n", qPrintable(home));
        return 1;
    }
    try {
        std::unique_ptr<db::Database> database;
        if (options->onServer()) {
            database = bench::openServerCompany(bench::firstCompanyDirectory(home), home, *options);
            if (!database)
                return 1;
        } else {
            database = bench::openFirstCompany(home);
        }
        db::Query range(*database, QStringLiteral("Select min(Ano_Mes) as a, max(Ano_Mes) as b, count(*) as n "
                                                  "from Loteictb where Filial = 1"));
        range.open();
        const QString first = range.asString(QStringLiteral("a"));
        const QString last = range.asString(QStringLiteral("b"));

        session::ProgramSettings settings(home);
        session::SessionContext session;
        session.company = database.get();
        session.branchCode = 1;
        session.settings = &settings;
        SilentUi ui(true);

        std::vector<double> update;
        std::vector<double> plain;
        std::vector<double> oneMonth;
        QElapsedTimer timer;
        for (int r = 0; r < reps; ++r) {
            timer.start();
            balances::BalanceUpdate(session, ui).run(first, last);
            update.push_back(timer.nsecsElapsed() / 1e6);
            plain.push_back(plainQueryMs(*database));
            timer.start();
            balances::BalanceUpdate(session, ui).run(last, last);
            oneMonth.push_back(timer.nsecsElapsed() / 1e6);
        }
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::printf("engine: %s\n", qPrintable(database->engine().engineName()));
        std::printf("lines of branch 1: %s, months %s to %s\n", qPrintable(range.asString(QStringLiteral("n"))),
                    qPrintable(first), qPrintable(last));
        std::printf("balance update, every month:        median %.0f ms of %d\n", median(update), reps);
        std::printf("plain window-function query:         median %.0f ms of %d\n", median(plain), reps);
        std::printf("ratio update / query: %.2f (goal: at most 1.5)\n", median(update) / median(plain));
        std::printf("balance update, last month alone:   median %.0f ms (%.3f of the whole run)\n", median(oneMonth),
                    median(oneMonth) / median(update));
        std::printf("peak memory of this process: %.1f MB (goal: under 100 MB)\n", usage.ru_maxrss / 1024.0);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
