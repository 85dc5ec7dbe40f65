/*
 * Splits the raw command line into global options, the command word and that command's own
 * arguments. OptionReader consumes one option, option pair or bare token on each pass of the loop.
 * Global options are tested first, so they are taken wherever they appear.
 */
#include "app/cli/cli_arguments.h"

#include "app/cli/cli_errors.h"

namespace cli {

namespace {

// A lone "-" is not an option, so it can stand as a command or an argument.
bool isOption(const QString& argument)
{
    return argument.startsWith(QLatin1Char('-')) && argument.size() > 1;
}

}  // namespace

Arguments parseArguments(const QStringList& arguments)
{
    Arguments out;
    OptionReader reader(arguments);
    while (!reader.atEnd()) {
        if (auto v = reader.takeValue(QStringLiteral("--home"))) {
            out.home = *v;
        } else if (auto v = reader.takeValue(QStringLiteral("--company"))) {
            out.company = parseInteger(QStringLiteral("--company"), *v);
        } else if (auto v = reader.takeValue(QStringLiteral("--branch"))) {
            out.branch = parseInteger(QStringLiteral("--branch"), *v);
        } else if (auto v = reader.takeValue(QStringLiteral("--user"))) {
            out.user = v->trimmed();
        } else if (reader.takeFlag(QStringLiteral("--yes"))) {
            out.yes = true;
        } else if (reader.takeFlag(QStringLiteral("--help")) || reader.takeFlag(QStringLiteral("-h"))) {
            out.help = true;
        } else if (out.command.isEmpty()) {
            const QString argument = reader.take();
            if (isOption(argument))
                throw UsageError(QStringLiteral("Opção desconhecida: %1").arg(argument));
            out.command = argument;
        } else {
            // Later tokens go to the command, including dash options the global list does not
            // know.
            out.commandArguments << reader.take();
        }
    }
    return out;
}

}  // namespace cli
