#pragma once

#include "entries/entry_lists.h"

#include <QList>

namespace db {
class Database;
}

// The lists "Relatório de Bens do Imobilizado" filters by, each by code:
// the code the listing takes and its description.
namespace assets {

// The branch's level-4 groups: Nivel4 and Descric4.
QList<entries::ListChoice> level4Choices(db::Database& database, int branch);
// The branch's level-5 groups: Nivel5 and Descric5.
QList<entries::ListChoice> level5Choices(db::Database& database, int branch);
// The branch's cost centres of more than five characters: Cod_CCusto and
// Desc_Custo.
QList<entries::ListChoice> assetCostCentreChoices(db::Database& database, int branch);

}  // namespace assets
