/*
 * Reads commands whose arguments are only --name VALUE pairs. Each argument is matched against the
 * known names in order, a repeated name overwrites its earlier value, and the required names are
 * checked only after every argument has been read.
 */
#include "app/cli/named_options.h"

#include "app/cli/cli_errors.h"

namespace cli {

std::map<QString, QString> readNamedOptions(const QString& command, const QStringList& arguments,
                                            const QStringList& known, const QStringList& required)
{
    std::map<QString, QString> values;
    OptionReader reader(arguments);
    while (!reader.atEnd()) {
        bool taken = false;
        for (const QString& name : known) {
            if (auto v = reader.takeValue(name)) {
                values[name] = *v;
                taken = true;
                break;
            }
        }
        if (!taken)
            throw UsageError(QStringLiteral("Argumento desconhecido para %1: %2").arg(command, reader.peek()));
    }
    for (const QString& name : required)
        if (!values.count(name))
            throw UsageError(QStringLiteral("A opção %1 é obrigatória.").arg(name));
    return values;
}

}  // namespace cli
