/*
 * Looks up one name by code for the entry panel, each lookup going through the shared lookUp
 * query.
 */
#include "entries/entry_lookups.h"

#include "database/query.h"

namespace entries {

// Binds :Codigo, and :Filial only for lookups scoped to the branch. Returns nullopt when no row
// matches, else the first row's first column as text, so a matching row with a null name gives an
// empty string.
std::optional<QString> EntryLookups::lookUp(const QString& statement, qint64 code, bool ofBranch) const
{
    db::Query q(database_, statement);
    q.bind(QStringLiteral("Codigo"), code);
    if (ofBranch)
        q.bind(QStringLiteral("Filial"), branch_);
    q.open();
    if (q.eof())
        return std::nullopt;
    return q.value(0).toString();
}

std::optional<QString> EntryLookups::accountName(qint64 reducedCode) const
{
    return lookUp(QStringLiteral("Select Nome from Contas where Filial = :Filial and Cod_Reduz = :Codigo"), reducedCode,
                  true);
}

std::optional<QString> EntryLookups::historyText(qint64 historyCode) const
{
    return lookUp(QStringLiteral("Select HNome from Histcon where HCodigo = :Codigo"), historyCode, false);
}

std::optional<QString> EntryLookups::customerName(qint64 customerCode) const
{
    return lookUp(QStringLiteral("Select Nome from Clifor where Filial = :Filial and Cod_Clifor = :Codigo"),
                  customerCode, true);
}

}  // namespace entries
