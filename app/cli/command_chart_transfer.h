#pragma once

#include "app/cli/cli_context.h"
#include "database/database.h"
#include "session/program_settings.h"
#include "session/session_context.h"

#include <QStringList>

#include <memory>

namespace cli {

// The session a chart command runs in: the chosen company, the branch of
// --branch (else the first branch of the company) and the user of --user.
struct ChartCommandSession {
    OpenCompany company;
    std::unique_ptr<session::ProgramSettings> settings;
    session::SessionContext session;
};
// Throws AppError when the branch does not exist.
std::unique_ptr<ChartCommandSession> openChartCommandSession(CliContext& context);

// chart-transfer --to BRANCH: copies the session branch's accounts and the
// descriptions of levels 1 to 5 to another branch.
int runChartTransferCommand(CliContext& context, const QStringList& arguments);

} // namespace cli
