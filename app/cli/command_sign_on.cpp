/*
 * Runs the sign-on command, which takes no arguments. It signs on with the command line's company,
 * branch and user and prints one line, company name|branch code|branch name, adding |user code
 * only when a user code is set.
 */
#include "app/cli/cli_arguments.h"
#include "app/cli/cli_errors.h"
#include "app/cli/commands.h"

#include "session/cli_sign_on.h"

namespace cli {

int runSignOnCommand(CliContext& context, const QStringList& arguments)
{
    if (!arguments.isEmpty())
        throw UsageError(QStringLiteral("Argumento desconhecido para sign-on: %1").arg(arguments.first()));
    const auto signedOn = session::signOnFromCommandLine(
        context.installation, {context.companyCode, context.branch, context.user}, context.ui);
    // A refused sign-on has already shown its message, so this only returns the failure code.
    if (!signedOn)
        return exitFailure;
    const session::SessionContext& session = signedOn->context();
    QString line = QStringLiteral("%1|%2|%3").arg(session.companyName).arg(session.branchCode).arg(session.branchName);
    if (!session.userCode.isEmpty())
        line += QLatin1Char('|') + session.userCode;
    writeLine(line);
    return exitOk;
}

}  // namespace cli
