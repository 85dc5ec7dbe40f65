#pragma once

#include <QList>
#include <QString>

namespace db {
class Database;
}

// The lists the posting windows offer to choose from, read when a window
// opens.
namespace postings {

// One row of such a list: the code chosen and the name shown.
struct CodedName {
    qint64 code = 0;
    QString name;
};

// The branch's accounts by reduced code: Cod_Reduz and Nome.
QList<CodedName> accountsByCode(db::Database& database, int branch);
// The branch's businesses by name: CodNegocio and Descricao.
QList<CodedName> businessesByName(db::Database& database, int branch);
// The standard histories of the books (Histcon) by name: HCodigo and HNome.
QList<CodedName> standardHistoriesByName(db::Database& database);
// The histories of the receivables module (Histcc) by name: Cod_Histo and
// Desc_Histo.
QList<CodedName> receivableHistoriesByName(db::Database& database);

}  // namespace postings
