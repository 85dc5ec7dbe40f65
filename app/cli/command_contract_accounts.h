#pragma once

#include "app/cli/cli_context.h"

#include <QStringList>

namespace cli {

// contract-accounts [--classification BOX=CODE]...: creates the six accounts
// of every contract customer of the branch. BOX is the account's number
// (1 to 6, in the order of the window) or its name (receber, juros,
// despesa, cpmf, iof, receita); CODE is its 15-digit classification.
int runContractAccountsCommand(CliContext& context, const QStringList& arguments);

}  // namespace cli
