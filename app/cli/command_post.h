#pragma once

#include "app/cli/cli_context.h"

#include <QStringList>

namespace cli {

// post receivables|settlements|discounts|factoring|factoring-fix ...: the
// postings from the other modules' records, one option per field of their
// windows. Each prints the lines and batches it wrote and what it left out.
int runPostCommand(CliContext& context, const QStringList& arguments);

// The usage lines of the post commands.
QString postUsage();

}  // namespace cli
