/*
 * Rebuilds one month's Slcon rows of a branch from the month before and that month's Loteictb
 * lines. rebuildMonth locks the month's rows, reads the chart, makes one grouped pass over the
 * lines, reports lines of accounts missing from the chart, and rewrites line amounts that have
 * sub-cent digits. It then adds the carried totals and the month's movement per account and
 * business, zeroes the rows without a business and writes the result back, updating changed rows
 * and inserting missing ones. Amounts travel as Money built from integer units; the SQL cuts them
 * to cents with /100*100.
 */
#include "balances/month_rebuild.h"

#include "common/errors.h"
#include "common/money.h"
#include "common/month.h"
#include "common/ui_port.h"
#include "database/database.h"
#include "database/indexed_term.h"
#include "database/query.h"
#include "database/record_editing.h"
#include "database/row_lock_set.h"

#include <QSet>

#include <map>
#include <utility>

namespace balances {

namespace {

using Binds = QList<std::pair<QString, QVariant>>;
using RowKey = std::pair<qint64, qint64>;  // account, business

// Defaulted == lets writeRows skip a row whose four amounts are unchanged.
struct Totals {
    Money debit, credit, debitDollar, creditDollar;
    bool operator==(const Totals&) const = default;
    Totals& operator+=(const Totals& o)
    {
        debit += o.debit;
        credit += o.credit;
        debitDollar += o.debitDollar;
        creditDollar += o.creditDollar;
        return *this;
    }
};

using RowTotals = std::map<RowKey, Totals>;

// What one read of the month's lines (account 0 left out) gives.
struct MonthLines {
    RowTotals totals;  // per account and business; each amount truncated to cents first
    bool hasUncutAmounts = false;
    bool hasUnknownAccounts = false;
};

// The month's rows, for the lock.
const QString monthRows = QStringLiteral("{Slcon Slcon.Filial} = :Filial and {Slcon Slcon.Ano_Mes} = :Mes");

// The lines of the month that count: not account 0, of an account of the chart.
const QString countedLines = QStringLiteral(
    "{Loteictb Loteictb.Filial} = :Filial and {Loteictb Loteictb.Ano_Mes} = :Mes and Cod_Reduz <> 0 and exists "
    "(Select 1 from Contas c where {Contas c.Filial} = {Loteictb Loteictb.Filial} and "
    "{Contas c.Cod_Reduz} = {Loteictb Loteictb.Cod_Reduz})");

// Braced {Table alias.Column} terms are rewritten by db::withIndexedTerms before the SQL is set;
// then each (name, value) pair is bound by name.
void setStatement(db::Query& q, db::Database& database, const QString& statement, const Binds& binds)
{
    q.setSql(db::withIndexedTerms(database, statement));
    for (const auto& [name, value] : binds)
        q.bind(name, value);
}

Money unitsOf(const db::Query& q, const QString& column)
{
    return Money::fromUnits(q.asInteger(column));
}

// Reads the dv, cv, dd, cd aliases in that order, so the selects of readMonthLines and readRows
// must name their columns the same way.
Totals totalsOf(const db::Query& q)
{
    return {unitsOf(q, QStringLiteral("dv")), unitsOf(q, QStringLiteral("cv")), unitsOf(q, QStringLiteral("dd")),
            unitsOf(q, QStringLiteral("cd"))};
}

// Account then business; the SQL has already turned a null business into 0.
RowKey keyOf(const db::Query& q)
{
    return {q.asInteger(QStringLiteral("c")), q.asInteger(QStringLiteral("b"))};
}

QSet<qint64> chartAccounts(db::Database& database, const Binds& binds)
{
    db::Query q(database);
    // Only the Filial pair is bound, as the statement names no month.
    setStatement(q, database, QStringLiteral("Select Cod_Reduz from Contas where {Contas Contas.Filial} = :Filial"),
                 {binds.first()});
    QSet<qint64> accounts;
    for (q.open(); !q.eof(); q.next())
        accounts.insert(q.asInteger(QStringLiteral("Cod_Reduz")));
    return accounts;
}

// One pass over the month's lines, through the index led by the month.
MonthLines readMonthLines(db::Database& database, const Binds& binds, const QSet<qint64>& chart)
{
    // In the sums, integer division by 100 then times 100 drops the sub-cent digits: 1234567 units
    // sum as 1234500.
    const QString units = QStringLiteral("coalesce(money_units(Vlr_Contab), 0)");
    const QString dollars = QStringLiteral("coalesce(money_units(Vlr_Dolar), 0)");
    // A null D_C counts as a debit; any other value as a credit.
    const QString debit = QStringLiteral("coalesce(D_C, 0) = 0");
    db::Query q(database);
    // The chart check is left out of this statement; each group's account is tested against the
    // set read beforehand.
    setStatement(q, database,
                 QStringLiteral("Select Cod_Reduz as c, coalesce(CodNegocio, 0) as b, "
                                "sum(case when %3 then %1 / 100 * 100 else 0 end) as dv, "
                                "sum(case when %3 then 0 else %1 / 100 * 100 end) as cv, "
                                "sum(case when %3 then %2 else 0 end) as dd, "
                                "sum(case when %3 then 0 else %2 end) as cd, "
                                "sum(case when %1 % 100 <> 0 then 1 else 0 end) as uncut "
                                "from Loteictb where {Loteictb Loteictb.Filial} = :Filial and "
                                "{Loteictb Loteictb.Ano_Mes} = :Mes and Cod_Reduz <> 0 "
                                "group by Cod_Reduz, coalesce(CodNegocio, 0)")
                     .arg(units, dollars, debit),
                 {binds[0], binds[1]});
    MonthLines lines;
    for (q.open(); !q.eof(); q.next()) {
        const RowKey key = keyOf(q);
        // A group of an unknown account is only flagged, so the per-line report runs a second
        // query just when one exists.
        if (!chart.contains(key.first)) {
            lines.hasUnknownAccounts = true;
            continue;
        }
        // group by yields each (account, business) once, so plain assignment is enough.
        lines.totals[key] = totalsOf(q);
        // uncut is looked at only for kept groups; the cut statement likewise limits itself to
        // chart accounts through countedLines.
        lines.hasUncutAmounts = lines.hasUncutAmounts || q.asInteger(QStringLiteral("uncut")) > 0;
    }
    return lines;
}

// One ui.info per offending line, giving its account and batch, ordered by account.
void reportUnknownAccounts(db::Database& database, const Binds& binds, Ui& ui)
{
    db::Query q(database);
    setStatement(q, database,
                 QStringLiteral("Select i.Cod_Reduz, i.Num_Lote from Loteictb i where {Loteictb i.Filial} = :Filial "
                                "and {Loteictb i.Ano_Mes} = :Mes and i.Cod_Reduz <> 0 and not exists (Select 1 from "
                                "Contas c where {Contas c.Filial} = {Loteictb i.Filial} and "
                                "{Contas c.Cod_Reduz} = {Loteictb i.Cod_Reduz}) order by i.Cod_Reduz"),
                 {binds[0], binds[1]});
    for (q.open(); !q.eof(); q.next())
        ui.info(QStringLiteral("Conta nao cadastrada com lancamentos: %1 no lote %2")
                    .arg(q.asString(QStringLiteral("Cod_Reduz")), q.asString(QStringLiteral("Num_Lote"))));
}

// A month's rows as stored (month: the bind of the month wanted), a row
// without a business counted as business 0's, as the lines are.
enum class RowsWithoutBusiness { added, left };

// month.first names the bind (Mes or Anterior) and is spliced after the colon. With left, rows of
// null business are excluded; with added, they key to business 0 alongside any real business-0
// row.
RowTotals readRows(db::Database& database, const std::pair<QString, QVariant>& branch,
                   const std::pair<QString, QVariant>& month, RowsWithoutBusiness withoutBusiness)
{
    db::Query q(database);
    setStatement(
        q, database,
        QStringLiteral("Select Cod_Reduz as c, coalesce(CodNegocio, 0) as b, coalesce(money_units(Sld_DebVlr), "
                       "0) as dv, coalesce(money_units(Sld_CreVlr), 0) as cv, "
                       "coalesce(money_units(Sld_DebDol), 0) as dd, coalesce(money_units(Sld_CreDol), 0) as cd "
                       "from Slcon where {Slcon Slcon.Filial} = :Filial and {Slcon Slcon.Ano_Mes} = :%1%2")
            .arg(month.first, withoutBusiness == RowsWithoutBusiness::left
                                  ? QStringLiteral(" and CodNegocio is not null")
                                  : QString()),
        {branch, month});
    RowTotals rows;
    for (q.open(); !q.eof(); q.next())
        rows[keyOf(q)] += totalsOf(q);
    return rows;
}

Totals carriedForward(const Totals& t, CarriedTotals how)
{
    // asStored passes the totals through untouched; otherwise each of the four amounts is cut to
    // whole cents.
    if (how == CarriedTotals::asStored)
        return t;
    return {t.debit.truncatedToCents(), t.credit.truncatedToCents(), t.debitDollar.truncatedToCents(),
            t.creditDollar.truncatedToCents()};
}

// Writes the month's new rows: only those whose amounts change, and the
// missing ones.
void writeRows(db::Database& database, const Binds& binds, const RowTotals& stored, const RowTotals& wanted)
{
    // One update and one insert statement are prepared once and reused for every row; amounts are
    // bound as doubles.
    db::Query update(database);
    db::Query insert(database);
    setStatement(update, database,
                 QStringLiteral("Update Slcon set Sld_DebVlr = :dv, Sld_CreVlr = :cv, Sld_DebDol = :dd, "
                                "Sld_CreDol = :cd where {Slcon Slcon.Filial} = :Filial and {Slcon Slcon.Ano_Mes} = "
                                ":Mes and {Slcon Slcon.Cod_Reduz} = :c and {Slcon Slcon.CodNegocio} = :b"),
                 {binds[0], binds[1]});
    setStatement(insert, database,
                 QStringLiteral("Insert into Slcon (Filial, Ano_Mes, Cod_Reduz, CodNegocio, Sld_DebVlr, Sld_CreVlr, "
                                "Sld_DebDol, Sld_CreDol) values (:Filial, :Mes, :c, :b, :dv, :cv, :dd, :cd)"),
                 {binds[0], binds[1]});
    const auto write = [](db::Query& q, const RowKey& key, const Totals& t) {
        q.bind(QStringLiteral("c"), key.first);
        q.bind(QStringLiteral("b"), key.second);
        q.bind(QStringLiteral("dv"), t.debit.toDouble());
        q.bind(QStringLiteral("cv"), t.credit.toDouble());
        q.bind(QStringLiteral("dd"), t.debitDollar.toDouble());
        q.bind(QStringLiteral("cd"), t.creditDollar.toDouble());
        q.exec();
    };
    // A stored row missing from wanted is rewritten as zeros, not deleted; a row with equal totals
    // is not written at all.
    for (const auto& [key, old] : stored) {
        const auto found = wanted.find(key);
        const Totals now = found == wanted.end() ? Totals{} : found->second;
        if (!(now == old))
            write(update, key, now);
    }
    // Only keys with no stored row are inserted, with their business as a real CodNegocio, 0
    // included.
    for (const auto& [key, now] : wanted)
        if (!stored.contains(key))
            write(insert, key, now);
}

}  // namespace

bool rebuildMonth(db::Database& database, int branch, const QString& month, CarriedTotals how, Ui& ui)
{
    // Helpers reach these by position: 0 the branch, 1 the month, 2 the month before; the order
    // must stay.
    const Binds binds{{QStringLiteral("Filial"), branch},
                      {QStringLiteral("Mes"), month},
                      {QStringLiteral("Anterior"), previousMonth(month)}};
    try {
        // The locks live for the whole try block, so they are held until the commit or an
        // exception.
        db::RowLockSet locks(database, QStringLiteral("Slcon"));
        const bool locked = db::retryWhileLocked(database, ui, QStringLiteral("Slcon"), [&] {
            return locks.tryLock(db::withIndexedTerms(database, monthRows), {binds[0], binds[1]});
        });
        // Giving up on a held row returns before any statement writes to the month.
        if (!locked) {
            ui.error(QStringLiteral("Processo abortado... Mês %1 não atualizado.").arg(typedFromMonthKey(month)));
            return false;
        }
        // The transaction starts only after every lock is taken.
        db::Transaction unit(database);
        const MonthLines lines = readMonthLines(database, binds, chartAccounts(database, binds));
        if (lines.hasUnknownAccounts)
            reportUnknownAccounts(database, binds, ui);
        // The totals are already cut in the SQL sums; this rewrites the lines themselves so they
        // match the rows written.
        if (lines.hasUncutAmounts) {
            db::Query cut(database);
            setStatement(cut, database,
                         QStringLiteral("Update Loteictb set Vlr_Contab = (money_units(Vlr_Contab) / 100 * 100) / "
                                        "10000.0 where money_units(Vlr_Contab) % 100 <> 0 and ") +
                             countedLines,
                         {binds[0], binds[1]});
            cut.exec();
        }
        RowTotals wanted;
        // The month before's rows, with null-business rows folded into business 0, seed each key.
        for (const auto& [key, carried] : readRows(database, binds[0], binds[2], RowsWithoutBusiness::added))
            wanted[key] = carriedForward(carried, how);
        // Keys with no carried row start from zero totals before the movement is added.
        for (const auto& [key, movement] : lines.totals)
            wanted[key] += movement;
        // A row of the month without a business is zeroed; business 0's row
        // takes its totals.
        db::Query zero(database);
        setStatement(zero, database,
                     QStringLiteral("Update Slcon set Sld_DebVlr = 0, Sld_CreVlr = 0, Sld_DebDol = 0, Sld_CreDol = 0 "
                                    "where ") +
                         monthRows + QStringLiteral(" and CodNegocio is null"),
                     {binds[0], binds[1]});
        // The zeroed rows are outside the stored read below, so writeRows never touches them and
        // business 0's row receives their carried totals.
        zero.exec();
        // Example: account 5 had 10.00 carried in a null-business row and 2.00 of business-0
        // lines; its business-0 row becomes 12.00, inserted when missing.
        writeRows(database, binds, readRows(database, binds[0], binds[1], RowsWithoutBusiness::left), wanted);
        unit.commit();
    } catch (const std::exception& e) {
        ui.error(failureText(e));
        return false;
    }
    return true;
}

}  // namespace balances
