// The ledger inquiry of the busiest account of a large company over a year,
// against one plain query reading the same lines through the same index, in
// the same run.
//
//   bench_ledger_inquiry [--lines N] [--reps R] [--home DIR]
//
// Without --home a demo installation of N lines (default 1,000,000) is
// generated first, in a child process. With --home an existing installation
// is copied to a temporary folder first (opening a company writes beside its
// database), so the folder given is only read. Branch 1 of company 001; the
// account with the most lines and the tenth busiest, each over the
// calendar year of its last line: the statement with daily totals, the plain
// statement and the month view of that year's last month.

#include "balances/ledger_inquiry.h"
#include "bench/bench_support.h"
#include "bench/demo_home.h"
#include "database/database.h"
#include "database/indexed_term.h"
#include "database/query.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace {

using bench::median;

// The same lines as the statement, read through the same index and stepped
// through, every column fetched.
double plainQueryMs(db::Database& database, const balances::LedgerRequest& request)
{
    const QString sql = db::withIndexedTerms(
        database, QStringLiteral("SELECT i.Dt_Movim, i.Ano_Mes, i.Num_Lote, i.Tipo_Lote, i.Historico, "
                                 "i.Autoincremento, i.D_C, i.Vlr_Contab FROM Loteictb i WHERE "
                                 "{Loteictb i.Filial} = ? AND {Loteictb i.Cod_Reduz} = ? AND "
                                 "{Loteictb i.Dt_Movim} >= ? AND {Loteictb i.Dt_Movim} <= ? "
                                 "ORDER BY {Loteictb i.Dt_Movim}, i.Autoincremento"));
    return bench::timeRun([&] {
               QSqlQuery q = database.plainQuery();
               q.setForwardOnly(true);
               q.prepare(sql);
               q.addBindValue(request.branch);
               q.addBindValue(request.account);
               q.addBindValue(request.from.toString(Qt::ISODate));
               q.addBindValue(request.to.toString(Qt::ISODate));
               q.exec();
               qint64 fetched = 0;
               while (q.next())
                   for (int column = 0; column < 8; ++column)
                       fetched += q.value(column).isNull() ? 0 : 1;
               if (fetched == 0)
                   std::fprintf(stderr, "the plain query read no line\n");
           })
        .wallMs;
}

// What the inquiry window reads before it shows anything.
constexpr int firstScreenRows = 200;

void measure(db::Database& database, const db::Query& account, int rank, int reps)
{
    const int year = account.asDate(QStringLiteral("last")).year();
    balances::LedgerRequest request{
        1, account.asInteger(QStringLiteral("Cod_Reduz")), QDate(year, 1, 1), QDate(year, 12, 31), 0, false, true};
    balances::LedgerRequest plain = request;
    plain.daily = false;
    balances::LedgerRequest month = request;
    month.from = QDate(year, 12, 1);

    std::vector<double> firstScreen;
    std::vector<double> daily;
    std::vector<double> statement;
    std::vector<double> monthView;
    std::vector<double> query;
    qsizetype rows = 0;
    for (int r = 0; r < reps; ++r) {
        firstScreen.push_back(
            bench::timeRun([&] { balances::ledgerRowSource(database, request)->fetch(firstScreenRows); }).wallMs);
        daily.push_back(bench::timeRun([&] { rows = balances::ledgerRows(database, request).size(); }).wallMs);
        statement.push_back(bench::timeRun([&] { balances::ledgerRows(database, plain); }).wallMs);
        monthView.push_back(bench::timeRun([&] { balances::monthLedgerRows(database, month); }).wallMs);
        query.push_back(plainQueryMs(database, request));
    }
    std::printf("account %lld of branch 1 (rank %d by lines): %s lines, year %d, %lld grid rows with daily totals\n",
                request.account, rank, qPrintable(account.asString(QStringLiteral("n"))), year,
                static_cast<long long>(rows));
    std::printf("  first %d rows shown (the grid's first part): median %.1f ms of %d (goal: under 100 ms)\n",
                firstScreenRows, median(firstScreen), reps);
    std::printf("  whole statement, daily totals:  median %.1f ms\n", median(daily));
    std::printf("  ledger inquiry, plain:          median %.1f ms\n", median(statement));
    std::printf("  month view of December:         median %.1f ms\n", median(monthView));
    std::printf("  plain query of the same lines:  median %.1f ms\n", median(query));
    std::printf("  ratio inquiry / query: %.2f\n", median(daily) / median(query));
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const auto options = bench::readOptions(app.arguments().mid(1), QStringLiteral("--home"));
    if (!options) {
        std::fprintf(stderr, "use: bench_ledger_inquiry [--lines N] [--reps R] [--home DIR]\n");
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
        db::Query accounts(*database, QStringLiteral("Select Cod_Reduz, count(*) as n, max(Dt_Movim) as last from "
                                                     "Loteictb where Filial = 1 and Cod_Reduz <> 0 "
                                                     "group by Cod_Reduz order by n desc"));
        accounts.open();
        // The busiest account, then the tenth busiest for scale.
        for (int rank = 1; !accounts.eof() && rank <= 10; ++rank, accounts.next()) {
            if (rank == 1 || rank == 10)
                measure(*database, accounts, rank, options->reps);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
