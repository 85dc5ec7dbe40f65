/*
 * Imports a movement file into the branch given by the global --branch. The options and the file
 * path fill ImportParameters, and MovementImport runs with the session. Every problem it kept is
 * shown through the ui before the outcome decides the exit code; on success the summary lines are
 * printed.
 */
#include "app/cli/command_import.h"

#include "app/cli/cli_errors.h"
#include "app/cli/command_session.h"
#include "app/cli/commands.h"

#include "common/ui_port.h"
#include "export/movement_import.h"

namespace cli {

int runImportCommand(CliContext& context, const QStringList& arguments)
{
    exporting::ImportParameters parameters;
    OptionReader reader(arguments);
    while (!reader.atEnd()) {
        if (auto v = reader.takeValue(QStringLiteral("--sections"))) {
            const auto sections = exporting::parseSectionList(*v);
            if (!sections)
                throw invalidOptionValue(QStringLiteral("--sections"), *v,
                                         QStringLiteral("accounts,cost-centres,levels,histories,batches,entries"));
            parameters.sections = *sections;
        } else if (reader.takeFlag(QStringLiteral("--update"))) {
            parameters.update = true;
        } else if (reader.takeFlag(QStringLiteral("--dry-run"))) {
            parameters.dryRun = true;
        } else if (parameters.filePath.isEmpty() && !reader.peek().startsWith(QLatin1Char('-'))) {
            parameters.filePath = reader.take();
        } else {
            throw UsageError(QStringLiteral("Argumento desconhecido para import: %1").arg(reader.peek()));
        }
    }
    if (parameters.filePath.isEmpty())
        throw UsageError(QStringLiteral("import precisa do ARQUIVO."));
    // Checked before the session opens, since the receiving branch has no default.
    if (!context.branch)
        throw UsageError(QStringLiteral("import precisa de --branch N: a filial que recebe o arquivo."));

    auto s = openCommandSession(context);
    exporting::MovementImport run(s->session, context.ui);
    const bool done = run.run(parameters);
    for (const exporting::ImportProblem& problem : run.problems())
        context.ui.error(problem.text());
    // problems() can hold fewer entries than problemCount(); e.g. 120 counted with 100 kept prints
    // a line for the remaining 20.
    if (run.problemCount() > run.problems().size())
        context.ui.error(QStringLiteral("... e mais %1 erro(s).").arg(run.problemCount() - run.problems().size()));
    if (!done)
        return exitFailure;
    // A dry run still prints the summary lines after this notice.
    if (parameters.dryRun)
        writeLine(QStringLiteral("Arquivo válido; nada foi gravado (--dry-run)."));
    for (const QString& line : run.summaryLines())
        writeLine(line);
    return exitOk;
}

}  // namespace cli
