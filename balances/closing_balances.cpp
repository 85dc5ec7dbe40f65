/*
 * Reads from Slcon the month totals the closing needs: the combined debit and credit sums of one
 * first level's accounts, and a scan of income-statement accounts in classification order, each
 * with its own sums. Amounts are summed in the database as integer units through money_units and
 * read back as whole numbers into Money by totalsOf.
 */
#include "balances/closing_balances.h"

#include "database/database.h"
#include "database/indexed_term.h"
#include "database/query.h"

namespace balances {

namespace {

// The sums of one account's rows of month M, in ten-thousandths.
const QString accountSums = QStringLiteral(
    "(Select coalesce(sum(money_units(s.Sld_DebVlr)), 0) from Slcon s where {Slcon s.Filial} = :Filial and "
    "{Slcon s.Ano_Mes} = :Mes and {Slcon s.Cod_Reduz} = {Contas c.Cod_Reduz}) as Debitos, "
    "(Select coalesce(sum(money_units(s.Sld_CreVlr)), 0) from Slcon s where {Slcon s.Filial} = :Filial and "
    "{Slcon s.Ano_Mes} = :Mes and {Slcon s.Cod_Reduz} = {Contas c.Cod_Reduz}) as Creditos");

// Both queries name their columns Debitos and Creditos; coalesce in the SQL makes a level or
// account with no rows give zero.
DebitCredit totalsOf(const db::Query& q)
{
    return {Money::fromUnits(q.value(QStringLiteral("Debitos")).toLongLong()),
            Money::fromUnits(q.value(QStringLiteral("Creditos")).toLongLong())};
}

}  // namespace

DebitCredit sumOfFirstLevel(db::Database& database, int branch, const QString& month, const QString& firstLevel)
{
    // The exists test ties each Slcon row to an account of the same branch whose Nivel1 matches,
    // so all businesses of those accounts are summed together.
    db::Query q(database,
                db::withIndexedTerms(
                    database, QStringLiteral("Select coalesce(sum(money_units(s.Sld_DebVlr)), 0) as Debitos, "
                                             "coalesce(sum(money_units(s.Sld_CreVlr)), 0) as Creditos from Slcon s "
                                             "where {Slcon s.Filial} = :Filial and {Slcon s.Ano_Mes} = :Mes and "
                                             "exists (Select 1 from Contas c where {Contas c.Filial} = :Filial and "
                                             "{Contas c.Cod_Reduz} = {Slcon s.Cod_Reduz} and c.Nivel1 = :Nivel)")));
    q.bind(QStringLiteral("Filial"), branch);
    q.bind(QStringLiteral("Mes"), month);
    q.bind(QStringLiteral("Nivel"), firstLevel);
    q.open();
    return totalsOf(q);
}

QList<StatementAccount> statementAccounts(db::Database& database, int branch, const QString& month,
                                          const QString& start, const QString& end)
{
    // The classification as the index holds it: blanks first, as blanks.
    const QString levels = QStringLiteral("{Contas c.NivDemo1}, {Contas c.NivDemo2}, {Contas c.NivDemo3}");
    db::Query q(database,
                db::withIndexedTerms(database, QStringLiteral("Select c.Cod_Reduz, {Contas c.NivDemo1} as D1, "
                                                              "{Contas c.NivDemo2} as D2, {Contas c.NivDemo3} as D3, "
                                                              "c.SaiDemo, ") +
                                                   accountSums +
                                                   QStringLiteral(" from Contas c where {Contas c.Filial} = :Filial "
                                                                  "and (") +
                                                   levels + QStringLiteral(") >= (:D1, :D2, :D3) order by ") + levels +
                                                   QStringLiteral(", c.Cod_Reduz")));
    q.bind(QStringLiteral("Filial"), branch);
    q.bind(QStringLiteral("Mes"), month);
    // The start is cut 2, 3, 3: "30100200" binds "30", "100" and "200", so the row-value test
    // begins the scan at the start classification.
    q.bind(QStringLiteral("D1"), start.left(2));
    q.bind(QStringLiteral("D2"), start.mid(2, 3));
    q.bind(QStringLiteral("D3"), start.mid(5, 3));
    q.open();
    QList<StatementAccount> accounts;
    for (; !q.eof(); q.next()) {
        const QString parts[] = {q.asString(QStringLiteral("D1")), q.asString(QStringLiteral("D2")),
                                 q.asString(QStringLiteral("D3"))};
        const QString joined = parts[0] + parts[1] + parts[2];
        // The row-value bound compares the fields as the index holds them, so the joined text is
        // checked again. An account below start is passed over, and because rows come in
        // classification order, the first one above end stops the scan.
        if (joined < start)
            continue;
        if (joined > end)
            break;
        // An account not flagged "S" is left out but does not stop the scan.
        if (q.asString(QStringLiteral("SaiDemo")) != QStringLiteral("S"))
            continue;
        // The classification is shown dotted, e.g. "30.100.200".
        accounts.append({q.asInteger(QStringLiteral("Cod_Reduz")),
                         parts[0] + QLatin1Char('.') + parts[1] + QLatin1Char('.') + parts[2], totalsOf(q)});
    }
    return accounts;
}

}  // namespace balances
