// The balance sheet (accounts listed) and the income statement (accounts and
// the month's movement) of the last month of a large company, each against
// one plain query that reads the month's Slcon rows of the branch joined to
// Contas, in the same run.
//
//   bench_books_statements [--lines N] [--reps R] [--home DIR]
//
// Without --home a demo installation of N lines (default 1,000,000) is
// generated first, in a child process; with --home a copy of the given
// installation is used. Branch 1 of company 001: its balances are updated
// over every month its lines have, then each statement is written to a text
// file for the month of its last line.

#include "bench/bench_support.h"
#include "bench/demo_home.h"
#include "bench/report_session.h"
#include "books/balance_sheet.h"
#include "books/income_statement.h"
#include "database/database.h"
#include "database/query.h"
#include "reporting/report_printer.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>
#include <sys/resource.h>
#include <vector>

namespace {

using bench::median;

// The month's balance rows of the branch with their accounts, stepped through.
double plainQueryMs(db::Database& database, const QString& month)
{
    return bench::timeRun([&] {
               QSqlQuery q = database.plainQuery();
               q.setForwardOnly(true);
               q.prepare(QStringLiteral("SELECT c.Nivel1, c.Nivel2, c.Nivel3, c.Nivel4, c.Nivel5, c.Nivel6, c.Nivel7, "
                                        "c.Nivel8, c.Nivel9, c.Nome, s.Sld_DebVlr, s.Sld_CreVlr FROM Slcon s "
                                        "JOIN Contas c ON c.Filial = s.Filial AND c.Cod_Reduz = s.Cod_Reduz "
                                        "WHERE s.Filial = ? AND s.Ano_Mes = ?"));
               q.addBindValue(1);
               q.addBindValue(month);
               q.exec();
               qint64 rows = 0;
               while (q.next())
                   rows += q.value(10).toDouble() != 0 || q.value(11).toDouble() != 0;
               if (rows == 0)
                   std::fprintf(stderr, "the plain query read no balance\n");
           })
        .wallMs;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const auto options = bench::readOptions(app.arguments().mid(1), QStringLiteral("--home"));
    if (!options) {
        std::fprintf(stderr, "use: bench_books_statements [--lines N] [--reps R] [--home DIR]\n");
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
        const QString typedMonth = lastMonth.mid(4, 2) + QLatin1Char('/') + lastMonth.left(4);

        bench::ReportSession reports(*database, home);
        SilentUi& ui = reports.ui();
        if (!reports.updateBalances(firstMonth, lastMonth)) {
            std::fprintf(stderr, "the balance update failed\n");
            return 1;
        }
        const auto output = reports.printerTo(QStringLiteral("demonstracao.txt"));
        reporting::ReportPrinter& printer = *output;

        books::BalanceSheetParameters sheet;
        sheet.month = typedMonth;
        sheet.title = QStringLiteral("BALANCO");
        sheet.listAccounts = true;
        books::IncomeStatementParameters statement;
        statement.month = typedMonth;
        statement.title = QStringLiteral("DEMONSTRATIVO");
        statement.printAccounts = true;
        statement.monthMovement = true;

        std::vector<double> sheets;
        std::vector<double> statements;
        std::vector<double> plain;
        reporting::ListingOutcome sheetOutcome;
        reporting::ListingOutcome statementOutcome;
        for (int r = 0; r < options->reps; ++r) {
            sheets.push_back(
                bench::timeRun([&] { sheetOutcome = books::BalanceSheet(printer, ui).run(sheet); }).wallMs);
            statements.push_back(
                bench::timeRun([&] { statementOutcome = books::IncomeStatement(printer, ui).run(statement); }).wallMs);
            plain.push_back(plainQueryMs(*database, lastMonth));
        }
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::printf("lines of branch 1: %s, months %s to %s; statements of %s\n", qPrintable(months.lines),
                    qPrintable(firstMonth), qPrintable(lastMonth), qPrintable(typedMonth));
        std::printf("balance sheet:                    median %.1f ms of %d (%d accounts, %d pages)\n", median(sheets),
                    options->reps, sheetOutcome.lines, sheetOutcome.pages);
        std::printf("income statement:                 median %.1f ms (%d accounts, %d pages)\n", median(statements),
                    statementOutcome.lines, statementOutcome.pages);
        std::printf("plain query of the month's Slcon: median %.1f ms\n", median(plain));
        std::printf("ratio balance sheet / query:    %.2f (goal: at most 2)\n", median(sheets) / median(plain));
        std::printf("ratio income statement / query: %.2f (goal: at most 2)\n", median(statements) / median(plain));
        std::printf("peak memory of this process: %.1f MB\n", usage.ru_maxrss / 1024.0);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
