/*
 * Tells whether the branch's Contas table holds the account code, using an existence query whose
 * braced terms withIndexedTerms rewrites.
 */
#include "balances/chart_account.h"

#include "database/indexed_term.h"
#include "database/query.h"

namespace balances {

bool accountInChart(db::Database& database, int branch, qint64 account)
{
    db::Query q(database, db::withIndexedTerms(database, QStringLiteral("Select 1 from Contas c where {Contas "
                                                                        "c.Filial} = :Filial and {Contas "
                                                                        "c.Cod_Reduz} = :Conta")));
    q.bind(QStringLiteral("Filial"), branch);
    q.bind(QStringLiteral("Conta"), account);
    q.open();
    // Any matching row means present; no row gives false.
    return !q.eof();
}

}  // namespace balances
