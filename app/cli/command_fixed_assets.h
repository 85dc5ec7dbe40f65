#pragma once

#include "app/cli/cli_context.h"

#include <QStringList>

namespace cli {

// fixed-assets export [--dir PASTA] [--source-branch N] [--month MM/AAAA]: the two
// files of the fixed-asset export.
int runFixedAssetsCommand(CliContext& context, const QStringList& arguments);

}  // namespace cli
