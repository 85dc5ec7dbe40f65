#pragma once

#include "app/cli/cli_context.h"
#include "database/server_address.h"

#include <QStringList>

namespace cli {

// migrate --to-server | --to-file: moves every database of the
// installation to the server and back, printing each one's counts and sums.
// To the server, `server` is the address written into the installation's
// settings for the workstations.
int runMigrateCommand(CliContext& context, const QStringList& arguments, const db::ServerAddress& server);

}  // namespace cli
