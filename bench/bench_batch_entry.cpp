// The batch entry's two hot paths against plain SQL doing the same work in
// the same run:
//  - saving one line with its counterpart into an existing batch (Gravar:
//    both lines, the header check and the stored totals in one durable
//    commit) against two plain INSERTs and one UPDATE committed durably;
//  - the totals recomputation of a batch of N lines against one plain
//    grouped SUM over the same lines.
//
//   bench_batch_entry [--saves S] [--lines N] [--reps R]
//
// The audit log's pauses around each write (500 ms and 100 ms by default,
// a setting) are set to 0: they are a wait the offices choose, not work.

#include "bench/bench_support.h"
#include "bench/silent_ui.h"
#include "common/money.h"
#include "database/database.h"
#include "entries/batch_entry.h"
#include "session/audit_log.h"
#include "session/program_settings.h"
#include "session/session_context.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using bench::median;

void exec(QSqlQuery& q, const QString& sql)
{
    if (!q.exec(sql))
        throw std::runtime_error(sql.toStdString());
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int saves = 200;
    int lines = 10000;
    int reps = 21;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QStringLiteral("--saves"))
            saves = args[i + 1].toInt();
        else if (args[i] == QStringLiteral("--lines"))
            lines = args[i + 1].toInt();
        else if (args[i] == QStringLiteral("--reps"))
            reps = args[i + 1].toInt();
    }
    try {
        QTemporaryDir dir;
        auto database = db::Database::openCompany(dir.path());
        QSqlQuery q = database->plainQuery();
        exec(q,
             "INSERT INTO \"Contas\" (\"Filial\", \"Cod_Reduz\", \"Nome\") VALUES (1, 10, 'CAIXA'), (1, 20, 'BANCO')");
        exec(q, "INSERT INTO \"Filial\" (\"Filial\", \"Nome\") VALUES (1, 'MATRIZ')");

        session::ProgramSettings settings(dir.path());
        settings.setValue(session::audit_settings::pauseBeforeKey, 0);
        settings.setValue(session::audit_settings::pauseAfterKey, 0);
        session::SessionContext session;
        session.company = database.get();
        session.branchCode = 1;
        session.settings = &settings;
        session.userCode = QStringLiteral("BENCH");
        SilentUi ui(true);

        entries::BatchEntry entry(session, ui);
        entry.incluir();
        std::vector<double> gravar;
        QElapsedTimer timer;
        for (int i = 0; i < saves; ++i) {
            auto& p = entry.panel();
            p.batchNumber = QStringLiteral("1");
            p.batchType = QStringLiteral("1");
            p.account = QStringLiteral("10");
            p.counterpart = QStringLiteral("20");
            p.side = entries::Side::Debit;
            p.amount = QStringLiteral("12,34");
            p.date = QStringLiteral("15/03/2025");
            timer.start();
            if (!entry.gravar())
                throw std::runtime_error("Gravar refused");
            if (i > 0)  // the first save creates the batch
                gravar.push_back(timer.nsecsElapsed() / 1e6);
        }

        std::vector<double> plain;
        for (int i = 0; i < saves; ++i) {
            timer.start();
            exec(q, "BEGIN IMMEDIATE");
            for (const char* side : {"0", "1"})
                exec(q, QStringLiteral("INSERT INTO \"Loteictb\" (\"Filial\", \"Num_Lote\", \"Tipo_Lote\", "
                                       "\"Cod_Reduz\", \"D_C\", \"Vlr_Contab\", \"Dt_Movim\") "
                                       "VALUES (1, 2, 1, 10, %1, 12.34, '2025-03-15')")
                            .arg(side));
            exec(q, "UPDATE \"Lotectb\" SET \"TotLot_Deb\" = 1 WHERE \"Filial\" = 1 AND \"Num_Lote\" = 1");
            exec(q, "COMMIT");
            plain.push_back(timer.nsecsElapsed() / 1e6);
        }
        std::printf("Gravar of a line with its counterpart (durable): median %.2f ms of %d\n", median(gravar),
                    saves - 1);
        std::printf("plain 2 INSERT + UPDATE, one durable commit:     median %.2f ms of %d\n", median(plain), saves);
        std::printf("ratio Gravar / plain: %.2f (goal: Gravar under 5 ms)\n", median(gravar) / median(plain));

        // A batch of N lines for the recomputation.
        exec(q, "BEGIN");
        for (int i = 0; i < lines; ++i)
            exec(q, QStringLiteral("INSERT INTO \"Loteictb\" (\"Filial\", \"Num_Lote\", \"Tipo_Lote\", \"Cod_Reduz\", "
                                   "\"D_C\", \"Vlr_Contab\", \"Dt_Movim\") VALUES (1, 3, 1, 10, %1, %2, '2025-03-15')")
                        .arg(i % 2)
                        .arg(1 + (i % 97) / 100.0));
        exec(q, "INSERT INTO \"Lotectb\" (\"Filial\", \"Num_Lote\", \"Tipo_Lote\") VALUES (1, 3, 1)");
        exec(q, "COMMIT");
        entry.cancelar();
        entry.selectBatch(3, 1);
        std::vector<double> totals;
        std::vector<double> sum;
        for (int r = 0; r < reps; ++r) {
            timer.start();
            entry.recomputeTotals(false);
            totals.push_back(timer.nsecsElapsed() / 1e6);
            timer.start();
            exec(q, "SELECT \"D_C\", SUM(\"Vlr_Contab\") FROM \"Loteictb\" WHERE \"Filial\" = 1 AND \"Num_Lote\" = 3 "
                    "AND \"Tipo_Lote\" = 1 GROUP BY \"D_C\"");
            while (q.next()) {
            }
            sum.push_back(timer.nsecsElapsed() / 1e6);
        }
        std::printf("totals recomputation of %d lines (exact, stored): median %.2f ms of %d\n", lines, median(totals),
                    reps);
        std::printf("plain grouped SUM over the same lines:           median %.2f ms of %d\n", median(sum), reps);
        std::printf("ratio recomputation / plain: %.2f (goal: recomputation under 20 ms)\n",
                    median(totals) / median(sum));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
