/*
 * Moves customer entry lines of the session's branch to the contracting customer of the receivable
 * they name. It first reads the branch's customer code range from Limitcod. It then scans the
 * branch's LOTEICTB lines in the period whose Cod_Reduz falls in that range. For each line, it
 * looks up a Sistema "0" receivable of that same code whose number equals the line's Documento.
 * Lines whose receivable names a different Contratant are gathered by date. Each date is then
 * rewritten in its own unit, one update per line.
 */
#include "postings/factoring_correction.h"

#include "common/dates.h"
#include "common/errors.h"
#include "common/ui_port.h"
#include "database/batch_units.h"
#include "database/query.h"
#include "session/session_context.h"

#include <map>

namespace postings {

namespace {

// One line to rewrite: the line's Autoincremento key and the account to put in Cod_Reduz.
struct Move {
    qint64 line = 0;  // Autoincremento
    qint64 account = 0;
};

}  // namespace

FactoringCorrection::FactoringCorrection(session::SessionContext& session, Ui& ui) : session_(session), ui_(ui) {}

bool FactoringCorrection::run(const QDate& from, const QDate& to)
{
    moved_ = 0;
    left_.clear();
    // Invalid dates, or an end before the start, stop the run before anything is read.
    if (!from.isValid() || !to.isValid() || to < from) {
        ui_.error(QStringLiteral("A data final é anterior à data inicial: nada foi gravado."));
        return false;
    }
    db::Database& company = *session_.company;
    const int branch = session_.branchCode;
    try {
        db::Query range(company, QStringLiteral("Select Cod_IniCli, Cod_FimCli From Limitcod Where Filial = :Filial"));
        range.bind(QStringLiteral("Filial"), branch);
        range.open();
        // Without a Limitcod row there is no range to pick customer accounts from, so nothing is
        // read.
        if (range.eof()) {
            ui_.error(
                QStringLiteral("Faixa de códigos de clientes não cadastrada (Limitcod) para a filial %1").arg(branch));
            return false;
        }
        const qint64 firstCustomer = range.asInteger(QStringLiteral("Cod_IniCli"));
        const qint64 lastCustomer = range.asInteger(QStringLiteral("Cod_FimCli"));

        db::Query lines(company, QStringLiteral("SELECT Autoincremento, Cod_Reduz, Documento, Dt_Movim FROM LOTEICTB "
                                                "WHERE FILIAL = :Filial AND (DT_MOVIM BETWEEN :DataIni AND "
                                                ":DataFim) AND (COD_REDUZ BETWEEN :ClienteIni AND :ClienteFim) "
                                                "ORDER BY Dt_Movim, Autoincremento"));
        lines.bind(QStringLiteral("Filial"), branch);
        lines.bind(QStringLiteral("DataIni"), from);
        lines.bind(QStringLiteral("DataFim"), to);
        lines.bind(QStringLiteral("ClienteIni"), firstCustomer);
        lines.bind(QStringLiteral("ClienteFim"), lastCustomer);
        lines.open();
        // The map sorts by date, so updates run one unit per date in ascending order. Dates with
        // nothing to move get no entry.
        std::map<QDate, QList<Move>> days;
        // The query is built once, then rebound and reopened for each line.
        db::Query document(company, QStringLiteral("Select Contratant From Duplicat Where Filial = :Filial and "
                                                   "Sistema = :Sis and Cod_Clifor = :Cliente and Duplicata = "
                                                   ":Duplicata Order By Data_Ent"));
        for (; !lines.eof(); lines.next()) {
            const qint64 account = lines.asInteger(QStringLiteral("Cod_Reduz"));
            const QString number = lines.asString(QStringLiteral("Documento"));
            // Lines with an empty Documento are skipped without a report.
            if (number.isEmpty())
                continue;
            document.bind(QStringLiteral("Filial"), branch);
            document.bind(QStringLiteral("Sis"), QStringLiteral("0"));
            // The line's Cod_Reduz is used as the customer code of the receivable, so only lines
            // whose account equals the customer code can match.
            document.bind(QStringLiteral("Cliente"), account);
            document.bind(QStringLiteral("Duplicata"), number);
            // With Order By Data_Ent, the earliest receivable with that number decides.
            document.open();
            // Lines whose receivable is not found stay as they are and are not reported.
            if (document.eof())
                continue;
            const qint64 contracting = document.asInteger(QStringLiteral("Contratant"));
            document.close();
            if (contracting <= 0) {
                left_ << QStringLiteral("Lançamento %1 (conta %2, duplicata %3): duplicata sem contratante, "
                                        "não alterado")
                             .arg(lines.asInteger(QStringLiteral("Autoincremento")))
                             .arg(account)
                             .arg(number);
                continue;
            }
            // A line already on its contracting customer is left out. This is why a second run
            // finds nothing more to move.
            if (contracting != account)
                days[lines.asDate(QStringLiteral("Dt_Movim"))].append(
                    {lines.asInteger(QStringLiteral("Autoincremento")), contracting});
        }

        db::BatchUnits units(company, ui_);
        int done = 0;
        for (const auto& [day, moves] : days) {
            if (step_)
                step_(done++, static_cast<int>(days.size()));
            ui_.progress(QStringLiteral("Data ") + formatDate(day));
            // Each line is updated by its Autoincremento within the branch, so only the collected
            // lines change.
            if (units.run([&] {
                    for (const Move& move : moves) {
                        db::Query update(company, QStringLiteral("Update Loteictb set Cod_Reduz = :Conta where "
                                                                 "Filial = :Filial and Autoincremento = :Linha"));
                        update.bind(QStringLiteral("Conta"), move.account);
                        update.bind(QStringLiteral("Filial"), branch);
                        update.bind(QStringLiteral("Linha"), move.line);
                        update.exec();
                    }
                    return true;
                }))
                moved_ += static_cast<int>(moves.size());
            // Once the units report a stop, later days are not attempted.
            if (units.stopped())
                break;
        }
        if (step_)
            step_(static_cast<int>(days.size()), static_cast<int>(days.size()));
        // False when any day's unit was left undone, including days after a stop.
        return units.leftUndone() == 0;
    } catch (const std::exception& e) {
        ui_.error(failureText(e));
    }
    return false;
}

}  // namespace postings
