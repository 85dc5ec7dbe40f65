#pragma once

#include "reporting/pick_list.h"

namespace session {
struct SessionContext;
}

namespace balances {

// The pick list of the closing's two account fields: the accounts of the
// session's branch, one to pick.
reporting::PickListSettings closingAccountPickList(const session::SessionContext& session);

}  // namespace balances
