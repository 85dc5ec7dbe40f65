#include "balances/month_rebuild.h"

#include "common/errors.h"
#include "common/month.h"
#include "common/ui_port.h"
#include "database/database.h"
#include "database/indexed_term.h"
#include "database/query.h"
#include "database/record_editing.h"
#include "database/row_lock_set.h"

namespace balances {

namespace {

using Binds = QList<std::pair<QString, QVariant>>;

// The lines of month M that count: not account 0, of an account of the chart.
const QString countedLines = QStringLiteral(
    "{Loteictb i.Filial} = :Filial and {Loteictb i.Ano_Mes} = :Mes and i.Cod_Reduz <> 0 and exists (Select 1 "
    "from Contas c where {Contas c.Filial} = {Loteictb i.Filial} and {Contas c.Cod_Reduz} = {Loteictb i.Cod_Reduz})");

// The month's rows, for the lock and the zeroing.
const QString monthRows = QStringLiteral("{Slcon Slcon.Filial} = :Filial and {Slcon Slcon.Ano_Mes} = :Mes");

int exec(db::Database& database, const QString& statement, const Binds& binds)
{
    db::Query q(database, db::withIndexedTerms(database, statement));
    for (const auto& [name, value] : binds)
        q.bind(name, value);
    return q.exec();
}

void reportMissingAccounts(db::Database& database, const Binds& binds, Ui& ui)
{
    db::Query q(database,
                db::withIndexedTerms(database,
                                     QStringLiteral("Select i.Cod_Reduz, i.Num_Lote from Loteictb i where "
                                                    "{Loteictb i.Filial} = :Filial and {Loteictb i.Ano_Mes} = :Mes "
                                                    "and i.Cod_Reduz <> 0 and not exists (Select 1 from Contas c "
                                                    "where {Contas c.Filial} = {Loteictb i.Filial} and "
                                                    "{Contas c.Cod_Reduz} = {Loteictb i.Cod_Reduz}) "
                                                    "order by i.Cod_Reduz")));
    for (const auto& [name, value] : binds)
        q.bind(name, value);
    q.open();
    for (; !q.eof(); q.next())
        ui.info(QStringLiteral("Conta nao cadastrada com lancamentos: %1 no lote %2")
                    .arg(q.asString(QStringLiteral("Cod_Reduz")), q.asString(QStringLiteral("Num_Lote"))));
}

// A carried amount of the month before, in ten-thousandths.
QString carried(const QString& field, CarriedTotals how)
{
    const QString units = QStringLiteral("coalesce(money_units(p.%1), 0)").arg(field);
    return how == CarriedTotals::truncatedToCents ? units + QStringLiteral(" / 100 * 100") : units;
}

}  // namespace

bool rebuildMonth(db::Database& database, int branch, const QString& month, CarriedTotals how, Ui& ui)
{
    const Binds binds{{QStringLiteral("Filial"), branch},
                      {QStringLiteral("Mes"), month},
                      {QStringLiteral("Anterior"), previousMonth(month)}};
    try {
        reportMissingAccounts(database, binds, ui);
        db::RowLockSet locks(database, QStringLiteral("Slcon"));
        const bool locked = db::retryWhileLocked(database, ui, QStringLiteral("Slcon"), [&] {
            return locks.tryLock(db::withIndexedTerms(database, monthRows), binds);
        });
        if (!locked) {
            ui.error(QStringLiteral("Processo abortado... Mês %1 não atualizado.").arg(typedFromMonthKey(month)));
            return false;
        }
        db::Transaction unit(database);
        // Lines with more than two decimals are rewritten truncated to cents.
        exec(database,
             QStringLiteral("Update Loteictb set Vlr_Contab = (money_units(Vlr_Contab) / 100 * 100) / 10000.0 "
                            "where {Loteictb Loteictb.Filial} = :Filial and {Loteictb Loteictb.Ano_Mes} = :Mes and "
                            "money_units(Vlr_Contab) % 100 <> 0 and Cod_Reduz <> 0 and exists (Select 1 from Contas c "
                            "where {Contas c.Filial} = {Loteictb Loteictb.Filial} and {Contas c.Cod_Reduz} = "
                            "{Loteictb Loteictb.Cod_Reduz})"),
             binds);
        // Every row of M and of the month before, and every account and
        // business of M's lines, has a row of M.
        exec(database,
             QStringLiteral("Insert into Slcon (Filial, Ano_Mes, Cod_Reduz, CodNegocio) Select distinct :Filial, "
                            ":Mes, k.c, k.b from (Select p.Cod_Reduz as c, p.CodNegocio as b from Slcon p "
                            "where {Slcon p.Filial} = :Filial and {Slcon p.Ano_Mes} = :Anterior union Select "
                            "i.Cod_Reduz, coalesce(i.CodNegocio, 0) from Loteictb i where ") +
                 countedLines +
                 QStringLiteral(") k where not exists (Select 1 from Slcon m where {Slcon m.Filial} = :Filial and "
                                "{Slcon m.Ano_Mes} = :Mes and {Slcon m.Cod_Reduz} = k.c and "
                                "{Slcon m.CodNegocio} = k.b)"),
             binds);
        exec(database,
             QStringLiteral("Update Slcon set Sld_DebVlr = 0, Sld_CreVlr = 0, Sld_DebDol = 0, Sld_CreDol = 0 "
                            "where ") +
                 monthRows,
             binds);
        // The month before carried in, plus M's lines, in ten-thousandths.
        exec(database,
             QStringLiteral("Update Slcon set Sld_DebVlr = s.dv / 10000.0, Sld_CreVlr = s.cv / 10000.0, "
                            "Sld_DebDol = s.dd / 10000.0, Sld_CreDol = s.cd / 10000.0 from (Select c, b, "
                            "sum(dv) as dv, sum(cv) as cv, sum(dd) as dd, sum(cd) as cd from ("
                            "Select p.Cod_Reduz as c, p.CodNegocio as b, ") +
                 carried(QStringLiteral("Sld_DebVlr"), how) + QStringLiteral(" as dv, ") +
                 carried(QStringLiteral("Sld_CreVlr"), how) + QStringLiteral(" as cv, ") +
                 carried(QStringLiteral("Sld_DebDol"), how) + QStringLiteral(" as dd, ") +
                 carried(QStringLiteral("Sld_CreDol"), how) +
                 QStringLiteral(
                     " as cd from Slcon p where {Slcon p.Filial} = :Filial and {Slcon p.Ano_Mes} = :Anterior "
                     "union all "
                     "Select i.Cod_Reduz, coalesce(i.CodNegocio, 0), "
                     "case when coalesce(i.D_C, 0) = 0 then coalesce(money_units(i.Vlr_Contab), 0) else 0 end, "
                     "case when coalesce(i.D_C, 0) = 0 then 0 else coalesce(money_units(i.Vlr_Contab), 0) end, "
                     "case when coalesce(i.D_C, 0) = 0 then coalesce(money_units(i.Vlr_Dolar), 0) else 0 end, "
                     "case when coalesce(i.D_C, 0) = 0 then 0 else coalesce(money_units(i.Vlr_Dolar), 0) end "
                     "from Loteictb i where ") +
                 countedLines + QStringLiteral(") t group by c, b) s where ") + monthRows +
                 QStringLiteral(" and {Slcon Slcon.Cod_Reduz} = s.c and {Slcon Slcon.CodNegocio} = s.b"),
             binds);
        unit.commit();
    } catch (const std::exception& e) {
        ui.error(failureText(e));
        return false;
    }
    return true;
}

}  // namespace balances
