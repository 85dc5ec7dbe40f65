// The monthly depreciation and the depreciation worksheet of 10,000 assets,
// each against one plain query that reads the month's Slcon rows of the
// branch joined to Contas, in the same run; the depreciation also against
// plain statements deleting and writing the same number of lines, what any
// run that writes its 20,000 lines costs at the least.
//
//   bench_assets [--lines N] [--reps R]
//
// N is the count of assets (default 10,000), spread over 50 groups (level-5
// codes, each with its accumulated-depreciation account) and 10 cost
// centres, each with balances at the end of two months.

#include "assets/depreciation_worksheet.h"
#include "assets/monthly_depreciation.h"
#include "bench/bench_support.h"
#include "bench/silent_ui.h"
#include "database/bulk_insert.h"
#include "database/database.h"
#include "session/session_context.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace {

// The accumulated-depreciation accounts run from firstAccumulated to firstAccumulated + groups -
// 1, one per group.
constexpr int groups = 50;
constexpr qint64 firstAccumulated = 900000;
constexpr qint64 expenseAccount = 990000;

// Fills Contas and Slcon for branch 1 in one transaction: the asset accounts, one accumulated
// account per group, one expense account, then both months' balances.
void generate(db::Database& database, qint64 assets)
{
    db::Transaction unit(database);
    db::BulkInsert contas(database, QStringLiteral("Contas"),
                          {QStringLiteral("Filial"), QStringLiteral("Cod_Reduz"), QStringLiteral("Nome"),
                           QStringLiteral("Nivel1"), QStringLiteral("Nivel4"), QStringLiteral("Nivel5"),
                           QStringLiteral("Cod_CCusto"), QStringLiteral("Data_Aquis"), QStringLiteral("VidaUtil"),
                           QStringLiteral("PercDeprAno"), QStringLiteral("AnoMesFimDepr"), QStringLiteral("ContraP")});
    // One Contas row. Values are written in the order of the column list above, so a new column
    // needs its value here in the same place.
    const auto account = [&](qint64 code, int group, int life, qint64 contraP) {
        contas.integer(1);
        contas.integer(code);
        contas.text(QStringLiteral("CONTA %1").arg(code).toUtf8());
        contas.text("01");
        contas.text("012");
        // Nivel5 is the group plus 100 in four digits: group 7 gives "0107".
        contas.text(QStringLiteral("%1").arg(group + 100, 4, 10, QLatin1Char('0')).toUtf8());
        // The cost centre is code % 10 + 1 in six digits, "000001" to "000010".
        contas.text(QStringLiteral("%1").arg(code % 10 + 1, 6, 10, QLatin1Char('0')).toUtf8());
        // Acquisition falls on the first of a month of 2020 chosen by code: code 1 gives February,
        // code 12 gives January.
        contas.date(QDate(2020, 1 + code % 12, 1));
        contas.integer(life);
        // Only rows with a life get the 10 per cent rate and an end month; the others get 0 and an
        // empty text.
        contas.real(life > 0 ? 10.0 : 0.0);
        contas.text(life > 0 ? "202912" : "");
        contas.integer(contraP);
        contas.insertRow();
    };
    for (qint64 code = 1; code <= assets; ++code)
        account(code, static_cast<int>(code % groups), 120, firstAccumulated + code % groups);
    for (int group = 0; group < groups; ++group)
        account(firstAccumulated + group, group, 0, expenseAccount);
    account(expenseAccount, 0, 0, 0);

    db::BulkInsert slcon(database, QStringLiteral("Slcon"),
                         {QStringLiteral("Filial"), QStringLiteral("Ano_Mes"), QStringLiteral("Cod_Reduz"),
                          QStringLiteral("CodNegocio"), QStringLiteral("Sld_DebVlr"), QStringLiteral("Sld_CreVlr")});
    // Every balance row is written with CodNegocio 0.
    const auto balance = [&](const char* month, qint64 code, double debit, double credit) {
        slcon.integer(1);
        slcon.text(month);
        slcon.integer(code);
        slcon.integer(0);
        slcon.real(debit);
        slcon.real(credit);
        slcon.insertRow();
    };
    for (const char* month : {"202505", "202506"}) {
        for (qint64 code = 1; code <= assets; ++code)
            balance(month, code, 1000.0 + static_cast<double>(code % 997), 0);
        for (int group = 0; group < groups; ++group)
            balance(month, firstAccumulated + group, 0, 5000.0 + group);
    }
    unit.commit();
}

// The plain query over the month's rows, or over the rows of the month and
// the month before (what the worksheet reads).
double plainQueryMs(db::Database& database, bool twoMonths = false)
{
    return bench::timeRun([&] {
               QSqlQuery q = database.plainQuery();
               q.setForwardOnly(true);
               q.prepare(QStringLiteral("SELECT c.Cod_Reduz, c.ContraP, c.PercDeprAno, c.Nivel4, c.Nivel5, "
                                        "c.Cod_CCusto, s.Sld_DebVlr, s.Sld_CreVlr FROM Slcon s "
                                        "JOIN Contas c ON c.Filial = s.Filial AND c.Cod_Reduz = s.Cod_Reduz "
                                        "WHERE s.Filial = ? AND s.Ano_Mes IN (?, ?)"));
               // Both placeholders are always bound, so a single month binds 202506 twice and the
               // statement text is the same in both cases.
               q.addBindValue(1);
               q.addBindValue(QStringLiteral("202506"));
               q.addBindValue(twoMonths ? QStringLiteral("202505") : QStringLiteral("202506"));
               q.exec();
               qint64 rows = 0;
               // Counts rows with either side nonzero. Every generated row has one, so a count of
               // zero means nothing was read.
               while (q.next())
                   rows += q.value(6).toDouble() != 0 || q.value(7).toDouble() != 0;
               if (rows == 0)
                   std::fprintf(stderr, "the plain query read no balance\n");
           })
        .wallMs;
}

// What the depreciation cannot do without: the earlier run's lines deleted
// and the same number of lines written into Loteictb, through plain
// prepared statements in one durable transaction.
double plainWritesMs(db::Database& database, qint64 assets)
{
    return bench::timeRun([&] {
               QSqlQuery q = database.plainQuery();
               // A failed BEGIN or COMMIT is reported on stderr, and the run is still timed.
               if (!q.exec(QStringLiteral("BEGIN")))
                   std::fprintf(stderr, "the plain writes could not begin\n");
               // Removes branch 1's type 99 lines of 202506, including those of the previous
               // repetition, so each repetition writes into the same emptied set.
               q.prepare(QStringLiteral("DELETE FROM Loteictb WHERE Filial = ? AND Tipo_Lote = ? AND Ano_Mes = ?"));
               q.addBindValue(1);
               q.addBindValue(99);
               q.addBindValue(QStringLiteral("202506"));
               q.exec();
               QSqlQuery insert = database.plainQuery();
               insert.prepare(QStringLiteral(
                   "INSERT INTO Loteictb (Filial, Num_Lote, Tipo_Lote, Historico, Vlr_Contab, Ano_Mes, Dt_Movim, "
                   "Dt_Lancam, D_C, Cod_Reduz, CodNegocio) VALUES (1, 30062025, 99, 'Depreciacao 06/2025', ?, "
                   "'202506', '2025-06-30', '2025-06-30', ?, ?, 1)"));
               // Two lines per asset, side 0 on the expense account and side 1 on the group's
               // accumulated account: 20,000 lines for 10,000 assets.
               for (qint64 code = 1; code <= assets; ++code) {
                   for (int side = 0; side < 2; ++side) {
                       // Every line carries the same 8.33; only the side and the account change.
                       insert.bindValue(0, 8.33);
                       insert.bindValue(1, side);
                       insert.bindValue(2, side == 0 ? expenseAccount : firstAccumulated + code % groups);
                       insert.exec();
                   }
               }
               if (!q.exec(QStringLiteral("COMMIT")))
                   std::fprintf(stderr, "the plain writes could not commit\n");
           })
        .wallMs;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    bench::Options defaults;
    // The count of assets used when --lines is not given.
    defaults.lines = 10000;
    const auto options = bench::readOptions(app.arguments().mid(1), QStringLiteral("--folder"), defaults);
    if (!options) {
        std::fprintf(stderr, "use: bench_assets [--lines N] [--reps R]\n");
        return 2;
    }
    // The company database lives in a temporary folder that is removed when `folder` goes out of
    // scope.
    QTemporaryDir folder;
    try {
        auto database = db::Database::openCompany(folder.path());
        generate(*database, options->lines);
        session::SessionContext session;
        session.company = database.get();
        session.branchCode = 1;
        SilentUi ui(true);

        std::vector<double> plain;
        std::vector<double> plainTwoMonths;
        std::vector<double> writes;
        std::vector<double> depreciation;
        std::vector<double> worksheet;
        // Within each repetition the measurements run in this order on the same database, so each
        // later one sees the lines the earlier ones wrote.
        for (int rep = 0; rep < options->reps; ++rep) {
            plain.push_back(plainQueryMs(*database));
            plainTwoMonths.push_back(plainQueryMs(*database, true));
            writes.push_back(plainWritesMs(*database, options->lines));
            depreciation.push_back(bench::timeRun([&] {
                                       assets::MonthlyDepreciation run(session, ui);
                                       // A failed run, or a depreciated count other than the
                                       // number of assets, is reported but still timed.
                                       if (!run.run({QStringLiteral("30/06/2025"), QStringLiteral("3")}) ||
                                           run.outcome().depreciated != options->lines)
                                           std::fprintf(stderr, "the depreciation did not depreciate every asset\n");
                                   }).wallMs);
            worksheet.push_back(bench::timeRun([&] {
                                    const assets::Worksheet w =
                                        assets::DepreciationWorksheet(session).build(QStringLiteral("06/2025"));
                                    if (w.rows.isEmpty())
                                        std::fprintf(stderr, "the worksheet has no row\n");
                                }).wallMs);
        }
        // Medians of the repetitions; every ratio below divides by these medians.
        const double base = bench::median(plain);
        std::printf("assets: %lld\n", static_cast<long long>(options->lines));
        std::printf("plain query (Slcon joined to Contas): %.1f ms\n", base);
        std::printf("depreciation: %.1f ms (%.2f x the plain query)\n", bench::median(depreciation),
                    bench::median(depreciation) / base);
        std::printf("plain writes of the same lines (delete and insert, one durable commit): %.1f ms\n",
                    bench::median(writes));
        // A value below 1 means the depreciation took less than the plain writes and the plain
        // query together; 1.5 means half as long again.
        std::printf("depreciation against the plain writes plus the plain query: %.2f\n",
                    bench::median(depreciation) / (bench::median(writes) + base));
        std::printf("worksheet: %.1f ms (%.2f x the plain query)\n", bench::median(worksheet),
                    bench::median(worksheet) / base);
        // Compares the worksheet with the query over the two months it reads.
        std::printf("plain query over the two months the worksheet reads: %.1f ms; worksheet %.2f x that query\n",
                    bench::median(plainTwoMonths), bench::median(worksheet) / bench::median(plainTwoMonths));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        // Returns 1 for a failure while running; bad options returned 2 earlier.
        return 1;
    }
    return 0;
}
