#pragma once

#include "app/cli/cli_context.h"

#include <QStringList>

namespace cli {

// close-year --month MM/YYYY --date DD/MM/YYYY --result CODE --liability CODE
// [--class-from N] [--class-to N] [--append]: the year-end closing of the
// branch. A closing batch that already has lines is refused unless --append
// is given.
int runCloseYearCommand(CliContext& context, const QStringList& arguments);

}  // namespace cli
