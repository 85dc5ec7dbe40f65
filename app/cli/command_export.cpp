/*
 * Exports movement data to a file in the folder given by --dir. The options fill ExportParameters,
 * and MovementExport writes the file. The path is printed, followed by one record count for each
 * record layout whose section was chosen.
 */
#include "app/cli/command_export.h"

#include "app/cli/cli_errors.h"
#include "app/cli/command_session.h"
#include "app/cli/commands.h"

#include "export/movement_export.h"

namespace cli {

namespace {

exporting::Sections readSections(const QString& value)
{
    // parseSectionList yields nothing for an unrecognised list; the message names the valid
    // sections.
    const auto sections = exporting::parseSectionList(value);
    if (!sections)
        throw invalidOptionValue(QStringLiteral("--sections"), value,
                                 QStringLiteral("accounts,cost-centres,levels,histories,batches,entries"));
    return *sections;
}

}  // namespace

int runExportCommand(CliContext& context, const QStringList& arguments)
{
    exporting::ExportParameters parameters;
    // Without --sections, every section is exported.
    parameters.sections = exporting::allSections();
    bool hasDirectory = false;
    OptionReader reader(arguments);
    while (!reader.atEnd()) {
        if (auto v = reader.takeValue(QStringLiteral("--dir"))) {
            parameters.directory = *v;
            hasDirectory = true;
        } else if (auto v = reader.takeValue(QStringLiteral("--sections"))) {
            parameters.sections = readSections(*v);
        } else if (auto v = reader.takeValue(QStringLiteral("--from"))) {
            parameters.from = parseDateOption(QStringLiteral("--from"), *v);
        } else if (auto v = reader.takeValue(QStringLiteral("--to"))) {
            parameters.to = parseDateOption(QStringLiteral("--to"), *v);
        } else {
            throw UsageError(QStringLiteral("Argumento desconhecido para export: %1").arg(reader.peek()));
        }
    }
    // --dir has no default.
    if (!hasDirectory)
        throw UsageError(QStringLiteral("export precisa de --dir PASTA."));
    // --from alone is refused, while --to alone is accepted.
    if (parameters.from.isValid() && !parameters.to.isValid())
        throw UsageError(QStringLiteral("export: --from precisa de --to (sem --to todos os lotes e lançamentos são "
                                        "exportados)."));
    // The global --branch, when given, limits the rows to that branch.
    parameters.branch = context.branch;

    auto s = openCommandSession(context);
    exporting::MovementExport run(*s->session.company, context.ui);
    if (!run.run(parameters))
        return exitFailure;
    writeLine(QStringLiteral("Arquivo: %1").arg(run.filePath()));
    // Only layouts of the chosen sections are listed, each by its tag with padding trimmed and the
    // count MovementExport kept for it.
    for (const exporting::RecordLayout& layout : exporting::recordLayouts())
        if (parameters.sections.contains(layout.section))
            writeLine(
                QStringLiteral("%1: %2").arg(QString::fromLatin1(layout.tag).trimmed()).arg(run.records(layout.tag)));
    return exitOk;
}

}  // namespace cli
