/*
 * Reads a trial balance's figures as totals by reduced code: month balances from Slcon and
 * entry-line movements from Loteictb, using the local or dollar value columns the filter chooses.
 * Both queries sum amounts as integer units through money_units and turn them back into Money with
 * Money::fromUnits. Both also share the branch condition and the optional business condition.
 * movementTotals is readMovements with its sums collected into a hash.
 */
#include "books/trial_balance_figures.h"

#include "database/indexed_term.h"
#include "database/query.h"

namespace books {

namespace {

// D and C are the aliases the queries give to the summed unit amounts.
DebitCredit sumsOf(const db::Query& q)
{
    return {Money::fromUnits(q.asInteger(QStringLiteral("D"))), Money::fromUnits(q.asInteger(QStringLiteral("C")))};
}

QString businessCondition(const FiguresFilter& filter, const QString& table)
{
    // Business 0 adds no condition, so every business is summed. Otherwise a null CodNegocio is
    // compared as 0 and so never matches a nonzero business.
    if (filter.business == 0)
        return {};
    return QStringLiteral(" and coalesce(%1.CodNegocio, 0) = :Negocio").arg(table);
}

void bindFilter(db::Query& q, const FiguresFilter& filter)
{
    q.bind(QStringLiteral("Filial"), filter.branch);
    // Negocio is bound only in the same case where businessCondition adds it, so the parameter and
    // the condition are always present together.
    if (filter.business != 0)
        q.bind(QStringLiteral("Negocio"), filter.business);
}

}  // namespace

QHash<qint64, DebitCredit> balanceTotals(db::Database& database, const FiguresFilter& filter, const QString& month)
{
    // The dollar mode switches both the debit column and the credit column together.
    const QString debit = filter.dollar ? QStringLiteral("Sld_DebDol") : QStringLiteral("Sld_DebVlr");
    const QString credit = filter.dollar ? QStringLiteral("Sld_CreDol") : QStringLiteral("Sld_CreVlr");
    // Grouped and ordered by the term the key's index holds: the engine reads
    // the month's rows in that index's order and sorts nothing.
    db::Query q(
        database,
        db::withIndexedTerms(
            database, QStringLiteral("Select min(s.Cod_Reduz) as Codigo, coalesce(sum(money_units(s.%1)), 0) as D, "
                                     "coalesce(sum(money_units(s.%2)), 0) as C from Slcon s "
                                     "where {Slcon s.Filial} = :Filial and {Slcon s.Ano_Mes} = :Mes%3 "
                                     "group by {Slcon s.Cod_Reduz} order by {Slcon s.Cod_Reduz}")
                          .arg(debit, credit, businessCondition(filter, QStringLiteral("s")))));
    bindFilter(q, filter);
    q.bind(QStringLiteral("Mes"), month);
    QHash<qint64, DebitCredit> totals;
    for (q.open(); !q.eof(); q.next())
        totals.insert(q.asInteger(QStringLiteral("Codigo")), sumsOf(q));
    return totals;
}

void readMovements(db::Database& database, const FiguresFilter& filter, const QString& first, const QString& last,
                   bool byMonth, const MovementSink& sink)
{
    // Lines whose D_C is null or 0 are debits, and any other value is a credit. A null amount
    // counts as 0.
    const QString amount = QStringLiteral("coalesce(money_units(i.%1), 0)")
                               .arg(filter.dollar ? QStringLiteral("Vlr_Dolar") : QStringLiteral("Vlr_Contab"));
    // Without byMonth the month column is the literal '' and the lines are grouped by code alone
    // over the whole inclusive range, so the sink gets each code once with an empty month.
    const QString month = byMonth ? QStringLiteral("i.Ano_Mes") : QStringLiteral("''");
    const QString groups = byMonth ? QStringLiteral("i.Cod_Reduz, i.Ano_Mes") : QStringLiteral("i.Cod_Reduz");
    db::Query q(
        database,
        db::withIndexedTerms(
            database, QStringLiteral("Select i.Cod_Reduz as Codigo, %2 as Mes, "
                                     "sum(case when coalesce(i.D_C, 0) = 0 then %1 else 0 end) as D, "
                                     "sum(case when coalesce(i.D_C, 0) = 0 then 0 else %1 end) as C from Loteictb i "
                                     "where {Loteictb i.Filial} = :Filial and {Loteictb i.Ano_Mes} >= :Primeiro and "
                                     "{Loteictb i.Ano_Mes} <= :Ultimo%3 group by %4")
                          .arg(amount, month, businessCondition(filter, QStringLiteral("i")), groups)));
    bindFilter(q, filter);
    q.bind(QStringLiteral("Primeiro"), first);
    q.bind(QStringLiteral("Ultimo"), last);
    for (q.open(); !q.eof(); q.next())
        sink(q.asInteger(QStringLiteral("Codigo")), q.asString(QStringLiteral("Mes")), sumsOf(q));
}

QHash<qint64, DebitCredit> movementTotals(db::Database& database, const FiguresFilter& filter, const QString& first,
                                          const QString& last)
{
    QHash<qint64, DebitCredit> totals;
    readMovements(database, filter, first, last, false,
                  [&totals](qint64 code, const QString&, const DebitCredit& sums) { totals[code] += sums; });
    return totals;
}

}  // namespace books
