/*
 * Builds, for each account of a branch, its accumulated balance and month movement for the income
 * statement. The accumulated part comes from balanceTotals. One grouped query over the month's
 * entry lines then sums, per account, the ordinary debits and credits and, apart from them, those
 * of the closing batch, which are used only to rebuild the balance before the closing.
 */
#include "books/income_statement_figures.h"

#include "database/indexed_term.h"
#include "database/query.h"

namespace books {

namespace {

constexpr int closingBatchType = 9;

Money unitsOf(const db::Query& q, const QString& field)
{
    // The query returns amounts as integer units (money_units), which are turned back into Money
    // here.
    return Money::fromUnits(q.value(field).toLongLong());
}

}  // namespace

QHash<qint64, StatementFigures> statementFigures(db::Database& database, const FiguresFilter& filter,
                                                 const QString& month, const QDate& firstDay)
{
    QHash<qint64, StatementFigures> figures;
    for (auto [code, totals] : balanceTotals(database, filter, month).asKeyValueRange())
        figures[code].accumulated = totals;

    const QString amount = QStringLiteral("coalesce(money_units(i.Vlr_Contab), 0)");
    // A null batch type counts as 0 and a null D_C counts as a debit, so such rows fall into the
    // ordinary debit sums.
    const QString closing = QStringLiteral("coalesce(i.Tipo_Lote, 0) = :Fechamento");
    const QString debit = QStringLiteral("coalesce(i.D_C, 0) = 0");
    // The Negocio clause is added and bound only for a nonzero business, so the placeholder and
    // its binding always appear together.
    db::Query q(
        database,
        db::withIndexedTerms(
            database,
            QStringLiteral("Select i.Cod_Reduz as Codigo, "
                           "sum(case when not (%2) and %3 then %1 else 0 end) as D, "
                           "sum(case when not (%2) and not (%3) then %1 else 0 end) as C, "
                           "sum(case when %2 and %3 then %1 else 0 end) as FD, "
                           "sum(case when %2 and not (%3) then %1 else 0 end) as FC from Loteictb i "
                           "where {Loteictb i.Filial} = :Filial and {Loteictb i.Ano_Mes} = :Mes and "
                           "{Loteictb i.Cod_Reduz} in (Select c.Cod_Reduz from Contas c "
                           "where c.Filial = :FilialContas and c.SaiDemo = 'S') and "
                           "i.Dt_Movim >= :Inicio%4 group by i.Cod_Reduz")
                .arg(amount, closing, debit,
                     filter.business == 0 ? QString() : QStringLiteral(" and coalesce(i.CodNegocio, 0) = :Negocio"))));
    // The branch is bound under two names because the query uses it both in the outer filter and
    // in the Contas subquery.
    q.bind(QStringLiteral("Filial"), filter.branch);
    q.bind(QStringLiteral("FilialContas"), filter.branch);
    q.bind(QStringLiteral("Mes"), month);
    q.bind(QStringLiteral("Inicio"), firstDay);
    q.bind(QStringLiteral("Fechamento"), closingBatchType);
    if (filter.business != 0)
        q.bind(QStringLiteral("Negocio"), filter.business);
    for (q.open(); !q.eof(); q.next()) {
        // An account with month lines but no Slcon totals still gets an entry, with zero
        // accumulated figures.
        StatementFigures& account = figures[q.asInteger(QStringLiteral("Codigo"))];
        account.month = {unitsOf(q, QStringLiteral("D")), unitsOf(q, QStringLiteral("C"))};
        // Only an account whose Slcon totals are equal has the closing taken off. Example: totals
        // 800/800 with 300 of closing credits and no closing debits become 800/500, the 300 debit
        // balance before the closing.
        if (account.accumulated.debits == account.accumulated.credits) {
            account.accumulated.debits -= unitsOf(q, QStringLiteral("FD"));
            account.accumulated.credits -= unitsOf(q, QStringLiteral("FC"));
        }
    }
    return figures;
}

}  // namespace books
