/*
 * Fills the filter lists of the asset listing from the branch's registers. Each list is a query
 * that returns code and description pairs in code order.
 */
#include "assets/fixed_asset_listing_choices.h"

#include "database/query.h"

namespace assets {

namespace {

// Each statement must use :Filial. Column 0 becomes the code and column 1 the description, in the
// rows' order.
QList<entries::ListChoice> choices(db::Database& database, const QString& statement, int branch)
{
    db::Query q(database, statement);
    q.bind(QStringLiteral("Filial"), branch);
    QList<entries::ListChoice> rows;
    for (q.open(); !q.eof(); q.next())
        rows.append({q.value(0).toString(), q.value(1).toString()});
    return rows;
}

}  // namespace

QList<entries::ListChoice> level4Choices(db::Database& database, int branch)
{
    return choices(database,
                   QStringLiteral("Select Nivel4, Descric4 from Conniv4 where Filial = :Filial order by Nivel4"),
                   branch);
}

QList<entries::ListChoice> level5Choices(db::Database& database, int branch)
{
    return choices(database,
                   QStringLiteral("Select Nivel5, Descric5 from Conniv5 where Filial = :Filial order by Nivel5"),
                   branch);
}

// Only codes longer than five characters are offered.
QList<entries::ListChoice> assetCostCentreChoices(db::Database& database, int branch)
{
    return choices(database,
                   QStringLiteral("Select Cod_CCusto, Desc_Custo from Centcust where Filial = :Filial and "
                                  "length(Cod_CCusto) > 5 order by Cod_CCusto"),
                   branch);
}

}  // namespace assets
