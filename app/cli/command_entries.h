#pragma once

#include "app/cli/cli_context.h"

#include <QStringList>

namespace cli {

// entry add|change|delete: one line of a batch, through the batch entry's
// own checks, access checks and audit.
int runEntryCommand(CliContext& context, const QStringList& arguments);

// batch show|totals|delete|list: the branch's batches.
int runBatchCommand(CliContext& context, const QStringList& arguments);

// entries delete-until|remove-310|transfer: the utilities of the branch's
// entry lines.
int runEntriesCommand(CliContext& context, const QStringList& arguments);

// batch headers-from-lines and batch copy.
int runHeadersFromLinesCommand(CliContext& context, const QStringList& arguments);
int runBatchCopyCommand(CliContext& context, const QStringList& arguments);

}  // namespace cli
