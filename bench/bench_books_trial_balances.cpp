// The trial balance (model 1: all accounts, classification order, balance
// before the period on) and the twelve-month trial balance of a year of a
// large company, each against one plain query of the movement sums of
// every account over the same months, in the same run.
//
//   bench_books_trial_balances [--lines N] [--reps R] [--home DIR]
//
// Without --home a demo installation of N lines (default 1,000,000) is
// generated first, in a child process; with --home a copy of the given
// installation is used. Branch 1 of company 001: its balances are updated
// over every month its lines have, then each report is written to a text
// file over the calendar year of its last line.

#include "bench/bench_support.h"
#include "bench/demo_home.h"
#include "bench/report_session.h"
#include "books/trial_balance.h"
#include "books/trial_balance_12.h"
#include "database/database.h"
#include "database/indexed_term.h"
#include "database/query.h"
#include "reporting/report_printer.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>
#include <sys/resource.h>
#include <vector>

namespace {

using bench::median;

// The debits and credits of every account over the months, summed in
// fixed point, stepped through.
double plainQueryMs(db::Database& database, const QString& first, const QString& last)
{
    const QString sql = db::withIndexedTerms(
        database, QStringLiteral("SELECT i.Cod_Reduz, "
                                 "sum(case when coalesce(i.D_C, 0) = 0 then money_units(i.Vlr_Contab) else 0 end), "
                                 "sum(case when coalesce(i.D_C, 0) = 0 then 0 else money_units(i.Vlr_Contab) end) "
                                 "FROM Loteictb i WHERE {Loteictb i.Filial} = ? AND {Loteictb i.Ano_Mes} >= ? AND "
                                 "{Loteictb i.Ano_Mes} <= ? GROUP BY i.Cod_Reduz"));
    return bench::timeRun([&] {
               QSqlQuery q = database.plainQuery();
               q.setForwardOnly(true);
               q.prepare(sql);
               q.addBindValue(1);
               q.addBindValue(first);
               q.addBindValue(last);
               q.exec();
               qint64 accounts = 0;
               while (q.next())
                   accounts += q.value(1).toLongLong() != 0 || q.value(2).toLongLong() != 0;
               if (accounts == 0)
                   std::fprintf(stderr, "the plain query summed no account\n");
           })
        .wallMs;
}

struct Run {
    double ms = 0;
    reporting::ListingOutcome outcome;
};

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const auto options = bench::readOptions(app.arguments().mid(1), QStringLiteral("--home"));
    if (!options) {
        std::fprintf(stderr, "use: bench_books_trial_balances [--lines N] [--reps R] [--home DIR]\n");
        return 2;
    }
    QTemporaryDir temporary;
    const QString home = temporary.path();
    if (!bench::prepareHome(home, options->folder, options->lines)) {
        std::fprintf(stderr, "no demo installation in %s\n", qPrintable(home));
        return 1;
    }
    try {
        auto database = bench::openFirstCompany(home);
        const bench::BranchMonths months = bench::branchOneMonths(*database);
        const QString firstMonth = months.first;
        const QString lastMonth = months.last;
        const QString year = lastMonth.left(4);

        bench::ReportSession reports(*database, home);
        SilentUi& ui = reports.ui();
        if (!reports.updateBalances(firstMonth, lastMonth)) {
            std::fprintf(stderr, "the balance update failed\n");
            return 1;
        }
        const auto output = reports.printerTo(QStringLiteral("balancete.txt"));
        reporting::ReportPrinter& printer = *output;

        books::TrialBalanceParameters model1;
        model1.firstMonth = QStringLiteral("01/") + year;
        model1.lastMonth = QStringLiteral("12/") + year;
        model1.title = QStringLiteral("BALANCETE");
        model1.date = QStringLiteral("31/12/") + year;
        model1.previousBalance = true;
        model1.includeBalanceteN = true;
        books::TwelveMonthParameters twelve;
        twelve.firstMonth = model1.firstMonth;
        twelve.lastMonth = model1.lastMonth;

        std::vector<double> trial;
        std::vector<double> twelveMonths;
        std::vector<double> plain;
        Run last1;
        Run last12;
        for (int r = 0; r < options->reps; ++r) {
            last1.ms = bench::timeRun([&] { last1.outcome = books::TrialBalance(printer, ui).run(model1); }).wallMs;
            trial.push_back(last1.ms);
            last12.ms = bench::timeRun([&] {
                            last12.outcome = books::TwelveMonthTrialBalance(printer, ui).run(twelve);
                        }).wallMs;
            twelveMonths.push_back(last12.ms);
            plain.push_back(plainQueryMs(*database, year + QStringLiteral("01"), year + QStringLiteral("12")));
        }
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::printf("lines of branch 1: %s, months %s to %s; reports of %s\n", qPrintable(months.lines),
                    qPrintable(firstMonth), qPrintable(lastMonth), qPrintable(year));
        std::printf("trial balance, model 1:            median %.1f ms of %d (%d accounts, %d pages)\n", median(trial),
                    options->reps, last1.outcome.lines, last1.outcome.pages);
        std::printf("trial balance, twelve months:      median %.1f ms (%d accounts, %d pages)\n", median(twelveMonths),
                    last12.outcome.lines, last12.outcome.pages);
        std::printf("plain query of the movement sums:  median %.1f ms\n", median(plain));
        std::printf("ratio model 1 / query:       %.2f (goal: at most 2)\n", median(trial) / median(plain));
        std::printf("ratio twelve months / query: %.2f (goal: at most 2)\n", median(twelveMonths) / median(plain));
        std::printf("peak memory of this process: %.1f MB\n", usage.ru_maxrss / 1024.0);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
