#pragma once

#include "app/cli/cli_context.h"

#include <QStringList>

namespace cli {

// ledger-inquiry --account CODE --from DD/MM/YYYY --to DD/MM/YYYY
// [--business N] [--dollar] [--daily] [--month-view]: prints the rows of the
// ledger inquiry (or of its month view) as the grid shows them, cells
// separated by "|", the heading row first.
int runLedgerInquiryCommand(CliContext& context, const QStringList& arguments);

}  // namespace cli
