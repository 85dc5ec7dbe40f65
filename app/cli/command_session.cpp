#include "app/cli/command_session.h"

#include "common/errors.h"

namespace cli {

std::unique_ptr<CommandSession> openCommandSession(CliContext& context)
{
    auto signedOn = session::signOnFromCommandLine(context.installation,
                                                   {context.companyCode, context.branch, context.user}, context.ui);
    if (!signedOn)
        throw AppError(QStringLiteral("Acesso negado"));
    return std::make_unique<CommandSession>(std::move(signedOn));
}

} // namespace cli
