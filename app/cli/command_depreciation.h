#pragma once

#include "app/cli/cli_context.h"

#include <QStringList>

namespace cli {

// depreciation (--month MM/AAAA | --date DD/MM/AAAA) [--type T]: the
// monthly depreciation batch, dated the month's last day unless --date
// gives the launch date.
int runDepreciationCommand(CliContext& context, const QStringList& arguments);

// The default batch type of the command line's depreciation.
inline constexpr int defaultDepreciationType = 3;

}  // namespace cli
