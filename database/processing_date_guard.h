#pragma once

#include <QDate>
#include <QString>

class Ui;

namespace db {

class Database;

// Whether a movement dated `date` may be recorded by `moduleName`
// ("CONTABILIDADE", "ESTOQUE", "FATURAMENTO", "FINANCEIRO", "ESCRITA") in the
// branch `branchCode`.
//
// Any module but "CONTABILIDADE" is first held to the branch's
// Filial.DataProces; then each of the five modules is held to the Data of its
// configuration table. A date equal to a processing date passes; a null
// processing date (or a missing row) has nothing to compare and passes. Each
// refusal shows its own message, so one call may show two. An engine error
// is shown as an error and refuses the date.
//
// Escricfg, Estoqcfg and Crecfg follow the branch's row: the row of the
// branch is used, and without one nothing is compared. Contcfg and Faturcfg
// are not tied to the branch; the row of the branch is used when there is
// one, else the table's first row.
bool processingDateGuard(Database& database, qint64 branchCode, const QString& moduleName, const QDate& date, Ui& ui);

}  // namespace db
