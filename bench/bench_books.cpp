// The general ledger of every account and the journal book over a year of
// a large company, each against one plain query that reads every line of
// the year in the same order (every column the report uses fetched), in the
// same run; and the peak memory of the process after a month and after the
// year, which stays flat when no report holds its lines.
//
//   bench_books [--lines N] [--reps R] [--home DIR]
//
// Without --home a demo installation of N lines (default 1,000,000) is
// generated first, in a child process; with --home a copy of that
// installation is used (the folder given is only read). The balances of
// branch 1 of company 001 are updated in a child process first; the reports
// write their text pages to a file.

#include "balances/balance_update.h"
#include "bench/bench_support.h"
#include "bench/demo_home.h"
#include "bench/silent_ui.h"
#include "books/general_ledger.h"
#include "books/journal_book.h"
#include "database/database.h"
#include "database/indexed_term.h"
#include "database/query.h"
#include "reporting/report_printer.h"
#include "session/program_settings.h"
#include "session/session_context.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using bench::median;

double peakMemoryMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// The balance update of every month of branch 1, in a child process so that
// its memory is not this process's.
bool updateBalances(const QString& home, const QString& first, const QString& last)
{
    const pid_t child = fork();
    if (child == 0) {
        auto database = bench::openFirstCompany(home);
        session::ProgramSettings settings(home);
        session::SessionContext session;
        session.company = database.get();
        session.branchCode = 1;
        session.settings = &settings;
        SilentUi ui(true);
        balances::BalanceUpdate(session, ui).run(first, last);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Every line of branch 1 between the dates, in `order` (indexed terms),
// stepped through with the columns the books read.
bench::Timing plainQuery(db::Database& database, const QString& order, const QString& from, const QString& to)
{
    const QString sql = db::withIndexedTerms(
        database, QStringLiteral("SELECT i.Dt_Movim, i.Ano_Mes, i.Num_Lote, i.Tipo_Lote, i.Autoincremento, "
                                 "i.Cod_Reduz, i.CodNegocio, i.Cheque, i.Historico, i.D_C, i.Vlr_Contab, i.Vlr_Dolar "
                                 "FROM Loteictb i WHERE {Loteictb i.Filial} = 1 AND {Loteictb i.Dt_Movim} >= ? AND "
                                 "{Loteictb i.Dt_Movim} <= ? ORDER BY ") +
                      order);
    return bench::timeRun([&] {
        QSqlQuery q = database.plainQuery();
        q.setForwardOnly(true);
        q.prepare(sql);
        q.addBindValue(from);
        q.addBindValue(to);
        q.exec();
        qint64 fetched = 0;
        while (q.next())
            for (int column = 0; column < 12; ++column)
                fetched += q.value(column).isNull() ? 0 : 1;
        if (fetched == 0)
            std::fprintf(stderr, "the plain query read no line\n");
    });
}

struct Books {
    session::ProgramSettings settings;
    session::SessionContext session;
    SilentUi ui{true};
    std::unique_ptr<reporting::ReportPrinter> printer;

    Books(db::Database& database, const QString& home, const QString& output) : settings(home)
    {
        session.company = &database;
        session.branchCode = 1;
        session.branchName = QStringLiteral("MATRIZ");
        session.moduleName = QStringLiteral("CONTABILIDADE");
        session.settings = &settings;
        session.homeFolder = home;
        session.printing.pitchCode = reporting::normalPitch;
        printer = std::make_unique<reporting::ReportPrinter>(session, ui);
        reporting::PrintSettings& print = printer->settings();
        print.mode = reporting::PrintMode::Text;
        print.target = reporting::PrintTarget::Port;
        print.orientation = reporting::Orientation::Portrait;
        print.linesPerPage = 66;
        print.printerName = output;
        print.outputName = output;
    }

    int ledger(const QString& from, const QString& to)
    {
        books::GeneralLedgerParameters p;
        p.fromMonth = from;
        p.toMonth = to;
        return books::GeneralLedger(*printer).run(p).pages;
    }

    int journal(const QString& from, const QString& to)
    {
        books::JournalBookParameters p;
        p.fromDate = from;
        p.toDate = to;
        p.title = QStringLiteral("DIARIO GERAL");
        return books::JournalBook(*printer).run(p).pages;
    }
};

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const auto options = bench::readOptions(app.arguments().mid(1), QStringLiteral("--home"));
    if (!options) {
        std::fprintf(stderr, "use: bench_books [--lines N] [--reps R] [--home DIR]\n");
        return 2;
    }
    QTemporaryDir temporary;
    const QString home = temporary.path();
    if (!bench::prepareHome(home, options->folder, options->lines)) {
        std::fprintf(stderr, "no demo installation in %s\n", qPrintable(home));
        return 1;
    }
    try {
        QString first;
        QString last;
        QString lines;
        {
            auto database = bench::openFirstCompany(home);
            const bench::BranchMonths months = bench::branchOneMonths(*database);
            first = months.first;
            last = months.last;
            lines = months.lines;
        }
        if (!updateBalances(home, first, last)) {
            std::fprintf(stderr, "the balance update failed\n");
            return 1;
        }
        auto database = bench::openFirstCompany(home);
        Books books(*database, home, temporary.filePath(QStringLiteral("livro.txt")));
        const QString fromMonth = first.mid(4, 2) + QLatin1Char('/') + first.left(4);
        const QString toMonth = last.mid(4, 2) + QLatin1Char('/') + last.left(4);
        const QDate firstDay(first.left(4).toInt(), first.mid(4, 2).toInt(), 1);
        const QDate lastDay = QDate(last.left(4).toInt(), last.mid(4, 2).toInt(), 1).addMonths(1).addDays(-1);
        const QString fromDate = firstDay.toString(QStringLiteral("dd/MM/yyyy"));
        const QString toDate = lastDay.toString(QStringLiteral("dd/MM/yyyy"));
        const QString isoFrom = firstDay.toString(Qt::ISODate);
        const QString isoTo = lastDay.toString(Qt::ISODate);

        // A quarter first (enough lines to fill the engine's page cache): the
        // peak memory of a short run, against that of the year.
        const QDate quarterEnd = firstDay.addMonths(3).addDays(-1);
        books.journal(fromDate, quarterEnd.toString(QStringLiteral("dd/MM/yyyy")));
        books.ledger(fromMonth, quarterEnd.toString(QStringLiteral("MM/yyyy")));
        const double quarterPeak = peakMemoryMb();
        // The year, before any plain query adds its own memory.
        books.ledger(fromMonth, toMonth);
        books.journal(fromDate, toDate);
        const double yearPeak = peakMemoryMb();

        const QString ledgerOrder = db::withIndexedTerms(
            *database, QStringLiteral("{Loteictb i.Cod_Reduz}, {Loteictb i.Dt_Movim}, {Loteictb i.Tipo_Lote}, "
                                      "{Loteictb i.Cheque}, i.Autoincremento"));
        const QString journalOrder = db::withIndexedTerms(
            *database, QStringLiteral("{Loteictb i.Dt_Movim}, {Loteictb i.Cheque}, i.Autoincremento"));
        // Wall time, and the processor time of this process (steadier on a
        // shared machine).
        std::vector<double> ledger, ledgerQuery, journal, journalQuery;
        std::vector<double> ledgerCpu, ledgerQueryCpu, journalCpu, journalQueryCpu;
        int ledgerPages = 0;
        int journalPages = 0;
        const auto record = [](const bench::Timing& t, std::vector<double>& wall, std::vector<double>& cpu) {
            wall.push_back(t.wallMs);
            cpu.push_back(t.cpuMs);
        };
        for (int r = 0; r < options->reps; ++r) {
            record(bench::timeRun([&] { ledgerPages = books.ledger(fromMonth, toMonth); }), ledger, ledgerCpu);
            record(plainQuery(*database, ledgerOrder, isoFrom, isoTo), ledgerQuery, ledgerQueryCpu);
            record(bench::timeRun([&] { journalPages = books.journal(fromDate, toDate); }), journal, journalCpu);
            record(plainQuery(*database, journalOrder, isoFrom, isoTo), journalQuery, journalQueryCpu);
        }
        std::printf("lines of branch 1: %s, months %s to %s\n", qPrintable(lines), qPrintable(first), qPrintable(last));
        std::printf("general ledger, every account:  median %.0f ms wall, %.0f ms cpu of %d (%d pages)\n",
                    median(ledger), median(ledgerCpu), options->reps, ledgerPages);
        std::printf("plain query, ledger order:      median %.0f ms wall, %.0f ms cpu\n", median(ledgerQuery),
                    median(ledgerQueryCpu));
        std::printf("ratio ledger / query: %.2f wall, %.2f cpu (goal: at most 2)\n",
                    median(ledger) / median(ledgerQuery), median(ledgerCpu) / median(ledgerQueryCpu));
        std::printf("journal book:                   median %.0f ms wall, %.0f ms cpu of %d (%d pages)\n",
                    median(journal), median(journalCpu), options->reps, journalPages);
        std::printf("plain query, journal order:     median %.0f ms wall, %.0f ms cpu\n", median(journalQuery),
                    median(journalQueryCpu));
        std::printf("ratio journal / query: %.2f wall, %.2f cpu (goal: at most 2)\n",
                    median(journal) / median(journalQuery), median(journalCpu) / median(journalQueryCpu));
        std::printf("peak memory of the books: %.1f MB after a quarter, %.1f MB after the year\n", quarterPeak,
                    yearPeak);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
