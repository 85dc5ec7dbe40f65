#pragma once

#include <QString>

class Ui;

namespace db {

class Database;

// The branch argument of readCompanyParameter that reads a parameter
// whatever its branch.
inline const QString anyBranch = QStringLiteral("-ZERO-");

// The ValorStr of the first ParametrosEmpresa row named `name`, of the
// branch given by its code as text, or of any branch with anyBranch ("-ZERO-").
// Empty when there is no such row. An engine error is shown as
// "Erro na leitura de parametro : " and its text, and gives empty.
// Branch and name are bound as parameters, never pasted into the statement.
QString readCompanyParameter(Database& database, const QString& branch, const QString& name, Ui& ui);

}  // namespace db
