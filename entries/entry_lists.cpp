/*
 * Reads the code-and-name lists of the entry panel, each by one ordered query turned into
 * ListChoice rows.
 */
#include "entries/entry_lists.h"

#include "database/query.h"

#include <optional>

namespace entries {

namespace {

// The first two selected columns become code and name as text, kept in the statement's order.
// :Filial is bound only when a branch is given, so the statement must name it exactly when a
// branch is passed.
QList<ListChoice> choices(db::Database& database, const QString& statement, std::optional<int> branch)
{
    db::Query q(database, statement);
    if (branch)
        q.bind(QStringLiteral("Filial"), *branch);
    q.open();
    QList<ListChoice> result;
    for (; !q.eof(); q.next())
        result.append({q.value(0).toString(), q.value(1).toString()});
    return result;
}

}  // namespace

QList<ListChoice> accountChoices(db::Database& database, int branch)
{
    return choices(database, QStringLiteral("Select Cod_Reduz, Nome From Contas Where Filial = :Filial Order By Nome"),
                   branch);
}

// Histories are not filtered by branch, so no branch is bound.
QList<ListChoice> historyChoices(db::Database& database)
{
    return choices(database, QStringLiteral("Select HCodigo, HNome From HistCon Order By HNome"), std::nullopt);
}

QList<ListChoice> businessChoices(db::Database& database, int branch)
{
    return choices(
        database,
        QStringLiteral("Select CodNegocio, Descricao From Negocio Where Filial = :Filial Order By CodNegocio"), branch);
}

QList<ListChoice> costCentreChoices(db::Database& database, int branch)
{
    return choices(database,
                   QStringLiteral("Select Cod_CCusto, Desc_Custo From Centcust Where Filial = :Filial "
                                  "Order By Desc_Custo, Cod_CCusto"),
                   branch);
}

// Equal names are ordered by code.
QList<ListChoice> customerChoices(db::Database& database, int branch)
{
    return choices(
        database,
        QStringLiteral("Select Cod_Clifor, Nome From Clifor Where Filial = :Filial Order By Nome, Cod_Clifor"), branch);
}

}  // namespace entries
