/*
 * Fills the pick-list settings for the closing's account fields: the branch's accounts from
 * Contas, with their code and name.
 */
#include "balances/closing_account_pick_list.h"

#include "session/session_context.h"

namespace balances {

reporting::PickListSettings closingAccountPickList(const session::SessionContext& session)
{
    reporting::PickListSettings settings;
    settings.database = session.company;
    settings.select = QStringLiteral(" SELECT Cod_Reduz as Codigo, Nome as Descricao FROM \"Contas.DB\" Contas ");
    settings.where = QStringLiteral(" Where filial=:Filial");
    // The where text's :Filial takes the session's branch code.
    settings.whereParameters = {{QStringLiteral("Filial"), session.branchCode}};
    // At most one account can be picked.
    settings.maximum = 1;
    settings.codeColumn = QStringLiteral("Cod_Reduz");
    settings.descriptionColumn = QStringLiteral("Nome");
    return settings;
}

}  // namespace balances
