#pragma once

#include "app/cli/cli_context.h"

#include <QStringList>

namespace cli {

// export --dir DIR [--sections LIST] [--from DD/MM/AAAA --to DD/MM/AAAA]
// (with the global --branch N, only that branch's rows)
int runExportCommand(CliContext& context, const QStringList& arguments);

}  // namespace cli
