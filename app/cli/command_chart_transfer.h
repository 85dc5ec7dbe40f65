#pragma once

#include "app/cli/cli_context.h"

#include <QStringList>

namespace cli {

// chart-transfer --to BRANCH: copies the session branch's accounts and the
// descriptions of levels 1 to 5 to another branch.
int runChartTransferCommand(CliContext& context, const QStringList& arguments);

}  // namespace cli
