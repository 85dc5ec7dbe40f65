/*
 * Implements demo. It reads --lines, --seed and --force, then creates a demo installation in the
 * context's home. It opens no company session, so it works on a home that is not yet an
 * installation.
 */
#include "app/cli/cli_arguments.h"
#include "app/cli/cli_errors.h"
#include "app/cli/commands.h"

#include "demo/demo_installation.h"

namespace cli {

int runDemoCommand(CliContext& context, const QStringList& arguments)
{
    demo::DemoOptions options;
    OptionReader reader(arguments);
    while (!reader.atEnd()) {
        if (auto v = reader.takeValue(QStringLiteral("--lines"))) {
            options.lines = parseLong(QStringLiteral("--lines"), *v);
            if (options.lines < 0)
                throw UsageError(QStringLiteral("Valor inválido para --lines: \"%1\".").arg(*v));
        } else if (auto v = reader.takeValue(QStringLiteral("--seed"))) {
            bool ok = false;
            // The value is trimmed first; text that toULongLong cannot convert becomes a usage
            // error.
            options.seed = v->trimmed().toULongLong(&ok);
            if (!ok)
                throw UsageError(QStringLiteral("Valor inválido para --seed: \"%1\".").arg(*v));
        } else if (reader.takeFlag(QStringLiteral("--force"))) {
            options.force = true;
        } else {
            throw UsageError(QStringLiteral("Argumento desconhecido para demo: %1").arg(reader.peek()));
        }
    }
    // The exit code follows the result of createDemoInstallation; the home is passed exactly as
    // the context holds it.
    return demo::createDemoInstallation(context.installation.home(), options, context.ui) ? exitOk : exitFailure;
}

}  // namespace cli
