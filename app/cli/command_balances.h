#pragma once

#include "app/cli/cli_context.h"

#include <QStringList>

namespace cli {

// balances update --from MM/YYYY --to MM/YYYY: rebuilds the branch's
// balances month by month.
int runBalancesCommand(CliContext& context, const QStringList& arguments);

}  // namespace cli
