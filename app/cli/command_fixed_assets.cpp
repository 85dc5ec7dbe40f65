/*
 * Runs fixed-assets export, which writes the accounts file and the groups file of the fixed-asset
 * export. The options fill FixedAssetExportParameters. The folder falls back to the session's
 * default, so it is set only after the session opens. Each file that was written is reported with
 * its path and count, even when the run as a whole fails.
 */
#include "app/cli/command_fixed_assets.h"

#include "app/cli/cli_errors.h"
#include "app/cli/command_session.h"
#include "app/cli/commands.h"

#include "assets/fixed_asset_export.h"
#include "common/month.h"

#include <QDir>

namespace cli {

int runFixedAssetsCommand(CliContext& context, const QStringList& arguments)
{
    QStringList rest = arguments;
    // takeFirst removes the subcommand, so only its options reach the reader.
    if (rest.isEmpty() || rest.takeFirst() != QLatin1String("export"))
        throw UsageError(QStringLiteral("fixed-assets precisa do subcomando export."));
    std::optional<QString> folder;
    assets::FixedAssetExportParameters p;
    OptionReader reader(rest);
    while (!reader.atEnd()) {
        if (auto v = reader.takeValue(QStringLiteral("--dir"))) {
            folder = *v;
        } else if (auto v = reader.takeValue(QStringLiteral("--source-branch"))) {
            p.branch = parseIntegerInRange(QStringLiteral("--source-branch"), *v, 0, 32767);
        } else if (auto v = reader.takeValue(QStringLiteral("--month"))) {
            const auto month = monthKeyFromTyped(v->trimmed());
            if (!month)
                throw invalidOptionValue(QStringLiteral("--month"), *v, QStringLiteral("use MM/AAAA"));
            p.month = *month;
        } else {
            throw UsageError(QStringLiteral("Argumento desconhecido para fixed-assets export: %1").arg(reader.peek()));
        }
    }
    auto s = openCommandSession(context);
    // A typed --dir wins over the default folder.
    p.folder = folder ? *folder : assets::defaultExportFolder(s->session);
    assets::FixedAssetExport run(s->session, context.ui);
    const bool written = run.run(p);
    const assets::FixedAssetExportOutcome& outcome = run.outcome();
    // A file is reported only if it was written; cleanPath tidies the folder and file name that
    // filePath joins.
    if (outcome.accountsWritten)
        writeLine(QStringLiteral("%1: %2 contas")
                      .arg(QDir::cleanPath(QDir(p.folder).filePath(p.accountsFile)))
                      .arg(outcome.accounts));
    if (outcome.groupsWritten)
        writeLine(QStringLiteral("%1: %2 grupos")
                      .arg(QDir::cleanPath(QDir(p.folder).filePath(p.groupsFile)))
                      .arg(outcome.groups));
    // The exit code follows the run, not whether any file line was printed.
    return written ? exitOk : exitFailure;
}

}  // namespace cli
