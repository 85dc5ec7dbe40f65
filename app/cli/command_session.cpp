/*
 * Signs on with the command line's company, branch and user, wraps the signed-on session in a
 * CommandSession, and turns a refused sign-on into RefusalShown.
 */
#include "app/cli/command_session.h"

#include "app/cli/cli_errors.h"

namespace cli {

std::unique_ptr<CommandSession> openCommandSession(CliContext& context)
{
    auto signedOn = session::signOnFromCommandLine(context.installation,
                                                   {context.companyCode, context.branch, context.user}, context.ui);
    if (!signedOn)
        throw RefusalShown();
    return std::make_unique<CommandSession>(std::move(signedOn));
}

}  // namespace cli
