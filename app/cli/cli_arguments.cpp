#include "app/cli/cli_arguments.h"

#include "app/cli/cli_errors.h"

namespace cli {

namespace {

bool isOption(const QString& argument)
{
    return argument.startsWith(QLatin1Char('-')) && argument.size() > 1;
}

} // namespace

QString OptionReader::take()
{
    return arguments_.value(position_++);
}

bool OptionReader::takeFlag(const QString& name)
{
    if (peek() != name)
        return false;
    ++position_;
    return true;
}

std::optional<QString> OptionReader::takeValue(const QString& name)
{
    const QString current = peek();
    if (current == name) {
        if (position_ + 1 >= arguments_.size())
            throw UsageError(QStringLiteral("A opção %1 precisa de um valor.").arg(name));
        position_ += 2;
        return arguments_[position_ - 1];
    }
    if (current.startsWith(name + QLatin1Char('='))) {
        ++position_;
        return current.mid(name.size() + 1);
    }
    return std::nullopt;
}

qint64 parseLong(const QString& option, const QString& value)
{
    bool ok = false;
    const qint64 n = value.trimmed().toLongLong(&ok);
    if (!ok)
        throw UsageError(QStringLiteral("Valor inválido para %1: \"%2\".").arg(option, value));
    return n;
}

int parseInteger(const QString& option, const QString& value)
{
    const qint64 n = parseLong(option, value);
    if (n < -2147483647LL || n > 2147483647LL)
        throw UsageError(QStringLiteral("Valor inválido para %1: \"%2\".").arg(option, value));
    return static_cast<int>(n);
}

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
            out.commandArguments << reader.take();
        }
    }
    return out;
}

} // namespace cli
