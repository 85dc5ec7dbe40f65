// Generation of a large demo installation and a full scan of its entry lines
// through the table cursor, against the same scan as one plain SQL query.
//
//   bench_table_scan [--lines N] [--reps R] [--home DIR] [--engine sqlite|postgres]
//
// Without --home a demo installation of N lines (default 1,000,000) is
// generated in a temporary folder and its generation is timed; with --home an
// existing installation is scanned (company 001). Each scan reads Vlr_Contab
// and Cod_Reduz of every Loteictb row in the order of the index
// "Ano_Mes / Cod_Reduz" and sums them; the medians of R runs (default 3) and
// their ratio are printed. With --engine postgres the company is first
// copied into a schema of the server libpq's environment names (once: a
// later run reuses it) and both scans run there.

#include "bench/bench_support.h"
#include "bench/server_company.h"
#include "bench/silent_ui.h"
#include "common/money.h"
#include "common/ui_port.h"
#include "database/database.h"
#include "database/engine_error.h"
#include "database/sql_names.h"
#include "database/table.h"
#include "demo/demo_installation.h"
#include "session/installation.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

namespace {

using bench::median;
using bench::timeRun;
using bench::Timing;

struct ScanResult {
    qint64 rows = 0;
    Money total;
    qint64 codes = 0;
    bool operator==(const ScanResult& o) const { return rows == o.rows && total == o.total && codes == o.codes; }
};

ScanResult scanTable(db::Database& database)
{
    ScanResult r;
    db::Table lines(database, QStringLiteral("Loteictb"));
    lines.setIndexName(QStringLiteral("Ano_Mes / Cod_Reduz"));
    lines.open();
    for (lines.first(); !lines.eof(); lines.next()) {
        r.total += Money::fromDouble(lines.asDouble(QStringLiteral("Vlr_Contab")));
        r.codes += lines.asInteger(QStringLiteral("Cod_Reduz"));
        ++r.rows;
    }
    return r;
}

// columns: "*" reads whole rows as the cursor does; the two fields alone
// is the least a query can read for the same sums.
ScanResult scanQuery(db::Database& database, const QString& columns)
{
    const db::TableDef& def = database.tableDef(QStringLiteral("Loteictb"));
    QStringList order;
    for (const QString& field : def.index(QStringLiteral("Ano_Mes / Cod_Reduz"))->fields)
        order << database.engine().sortTerm(*def.field(field), db::sql::quoted(def.field(field)->name));
    order << database.engine().rowIdentity();
    QSqlQuery q = database.plainQuery();
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT %1 FROM \"Loteictb\" ORDER BY %2").arg(columns, order.join(','))))
        throw db::EngineError(q.lastError().text());
    const int amount = q.record().indexOf(QStringLiteral("Vlr_Contab"));
    const int code = q.record().indexOf(QStringLiteral("Cod_Reduz"));
    ScanResult r;
    while (q.next()) {
        r.total += Money::fromDouble(q.value(amount).toDouble());
        r.codes += q.value(code).toLongLong();
        ++r.rows;
    }
    return r;
}

int usage()
{
    std::fprintf(stderr, "usage: bench_table_scan [--lines N] [--reps R] [--home DIR] [--engine sqlite|postgres]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const auto options = bench::readOptions(QCoreApplication::arguments().mid(1), QStringLiteral("--home"));
    if (!options)
        return usage();
    const qint64 lines = options->lines;
    const int reps = options->reps;
    QString home = options->folder;

    try {
        QTemporaryDir temporary;
        if (home.isEmpty()) {
            home = temporary.path();
            SilentUi ui(false);
            demo::DemoOptions options;
            options.lines = lines;
            bool created = false;
            const Timing t = timeRun([&] { created = demo::createDemoInstallation(home, options, ui); });
            if (!created)
                return 1;
            std::printf("generation of %lld entry lines: %.0f ms (cpu %.0f ms)\n", static_cast<long long>(lines),
                        t.wallMs, t.cpuMs);
        }
        const session::Installation installation(home);
        auto empresa = installation.openCompanyTable();
        const auto company = session::readCompany(*empresa, 1);
        if (!company) {
            std::fprintf(stderr, "company 001 not found in %s\n", qPrintable(home));
            return 1;
        }
        const QString directory = installation.companyDirectory(company->diretorio);
        std::unique_ptr<db::Database> database;
        if (options->onServer()) {
            database = bench::openServerCompany(directory, temporary.path(), *options);
            if (!database)
                return 1;
        } else {
            database = db::Database::openCompany(directory);
        }
        std::printf("engine: %s\n", qPrintable(database->engine().engineName()));

        std::vector<double> tableWall, tableCpu, rowsWall, rowsCpu, fieldsWall, fieldsCpu;
        ScanResult viaTable;
        ScanResult viaRows;
        ScanResult viaFields;
        for (int rep = 0; rep < reps; ++rep) {
            const Timing t = timeRun([&] { viaTable = scanTable(*database); });
            const Timing r = timeRun([&] { viaRows = scanQuery(*database, QStringLiteral("*")); });
            const Timing f =
                timeRun([&] { viaFields = scanQuery(*database, QStringLiteral("\"Vlr_Contab\", \"Cod_Reduz\"")); });
            tableWall.push_back(t.wallMs);
            tableCpu.push_back(t.cpuMs);
            rowsWall.push_back(r.wallMs);
            rowsCpu.push_back(r.cpuMs);
            fieldsWall.push_back(f.wallMs);
            fieldsCpu.push_back(f.cpuMs);
        }
        if (!(viaTable == viaRows) || !(viaTable == viaFields)) {
            std::fprintf(stderr, "the scans disagree: %lld rows %s / %lld rows %s / %lld rows %s\n",
                         static_cast<long long>(viaTable.rows), qPrintable(viaTable.total.toString()),
                         static_cast<long long>(viaRows.rows), qPrintable(viaRows.total.toString()),
                         static_cast<long long>(viaFields.rows), qPrintable(viaFields.total.toString()));
            return 1;
        }
        std::printf("rows scanned (Loteictb of company 001): %lld, sum of Vlr_Contab %s\n",
                    static_cast<long long>(viaTable.rows), qPrintable(viaTable.total.toString()));
        std::printf("table scan, index \"Ano_Mes / Cod_Reduz\":   median %.0f ms (cpu %.0f ms) of %d\n",
                    median(tableWall), median(tableCpu), reps);
        std::printf("plain query, same order, whole rows:    median %.0f ms (cpu %.0f ms) of %d\n", median(rowsWall),
                    median(rowsCpu), reps);
        std::printf("plain query, same order, two fields:    median %.0f ms (cpu %.0f ms) of %d\n", median(fieldsWall),
                    median(fieldsCpu), reps);
        std::printf("ratio table / whole-row query: %.2f wall, %.2f cpu (goal: at most 2.00)\n",
                    median(tableWall) / median(rowsWall), median(tableCpu) / median(rowsCpu));
        std::printf("ratio table / two-field query: %.2f wall, %.2f cpu\n", median(tableWall) / median(fieldsWall),
                    median(tableCpu) / median(fieldsCpu));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
