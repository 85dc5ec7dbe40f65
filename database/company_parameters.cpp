#include "database/company_parameters.h"

#include "common/ui_port.h"
#include "database/engine_error.h"
#include "database/query.h"

namespace db {

QString readCompanyParameter(Database& database, const QString& branch, const QString& name, Ui& ui)
{
    try {
        Query query(database);
        if (branch == anyBranch) {
            query.setSql(QStringLiteral("Select *from ParametrosEmpresa where NomeParametro=:NomeParametro"));
        } else {
            query.setSql(
                QStringLiteral("Select *from ParametrosEmpresa where filial=:Filial and NomeParametro=:NomeParametro"));
            // A code that is not a number matches no branch (and is never
            // compared with a number: not every engine allows that).
            bool isNumber = false;
            const qlonglong code = branch.trimmed().toLongLong(&isNumber);
            if (!isNumber)
                return QString();
            query.bind(QStringLiteral("Filial"), code);
        }
        query.bind(QStringLiteral("NomeParametro"), name);
        query.open();
        return query.eof() ? QString() : query.asString(QStringLiteral("ValorStr"));
    } catch (const EngineError& e) {
        ui.error(QStringLiteral("Erro na leitura de parametro : ") + e.message());
        return QString();
    }
}

}  // namespace db
