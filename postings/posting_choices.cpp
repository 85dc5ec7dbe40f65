/*
 * Reads the code-and-name lists that the posting windows offer. Each public function runs one
 * fixed, ordered statement through codedNames. The branch-bound lists pass the branch, and the
 * history lists read the whole table.
 */
#include "postings/posting_choices.h"

#include "database/query.h"

#include <optional>

namespace postings {

namespace {

// The rows of a statement whose first column is the code and second the
// name, bound to the branch when one is given.
QList<CodedName> codedNames(db::Database& database, const QString& statement, std::optional<int> branch = {})
{
    db::Query q(database, statement);
    // Only the statements with a :Filial placeholder are given a branch to bind.
    if (branch)
        q.bind(QStringLiteral("Filial"), *branch);
    QList<CodedName> rows;
    for (q.open(); !q.eof(); q.next())
        rows.append({q.asInteger(q.fieldName(0)), q.asString(q.fieldName(1))});
    return rows;
}

}  // namespace

QList<CodedName> accountsByCode(db::Database& database, int branch)
{
    return codedNames(database,
                      QStringLiteral("Select Cod_Reduz, Nome from Contas where Filial = :Filial order by Cod_Reduz"),
                      branch);
}

QList<CodedName> businessesByName(db::Database& database, int branch)
{
    return codedNames(
        database, QStringLiteral("Select CodNegocio, Descricao from Negocio where Filial = :Filial order by Descricao"),
        branch);
}

QList<CodedName> standardHistoriesByName(db::Database& database)
{
    return codedNames(database, QStringLiteral("Select HCodigo, HNome from Histcon order by HNome"));
}

QList<CodedName> receivableHistoriesByName(db::Database& database)
{
    return codedNames(database, QStringLiteral("Select Cod_Histo, Desc_Histo from Histcc order by Desc_Histo"));
}

}  // namespace postings
