#pragma once

#include "app/cli/cli_context.h"

#include <QStringList>

namespace cli {

// dre-classification --from-branch N: the standard statement lines and
// result accounts installed in the session's branch and the statement
// classification of every account copied from branch N.
int runDreClassificationCommand(CliContext& context, const QStringList& arguments);

}  // namespace cli
