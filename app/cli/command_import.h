#pragma once

#include "app/cli/cli_context.h"

#include <QStringList>

namespace cli {

// import FILE --branch N [--sections LIST] [--update] [--dry-run]
int runImportCommand(CliContext& context, const QStringList& arguments);

}  // namespace cli
