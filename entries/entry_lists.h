#pragma once

#include <QList>
#include <QString>

namespace db {
class Database;
}

namespace entries {

// One row of a list beside a box of the entry panel: the code the box takes
// and the text the list shows.
struct ListChoice {
    QString code;
    QString name;
};

// The lists of the entry panel, read again each time they are asked for
// (the "+" buttons re-read them).

// The branch's accounts by name: Cod_Reduz and Nome.
QList<ListChoice> accountChoices(db::Database& database, int branch);
// The standard histories of every branch by name: HCodigo and HNome.
QList<ListChoice> historyChoices(db::Database& database);
// The branch's businesses: CodNegocio and Descricao.
QList<ListChoice> businessChoices(db::Database& database, int branch);
// The branch's cost centres by name: Cod_CCusto and Desc_Custo.
QList<ListChoice> costCentreChoices(db::Database& database, int branch);
// The branch's customers and suppliers by name: Cod_Clifor and Nome.
QList<ListChoice> customerChoices(db::Database& database, int branch);

}  // namespace entries
