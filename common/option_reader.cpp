/*
 * OptionReader walks the argument list with one position that take, takeFlag and takeValue advance
 * only on a match, so a command tries its options in turn at the same place. The parse helpers
 * turn a value into a number, choice or date, and each refusal is built by invalidOptionValue.
 */
#include "common/option_reader.h"

#include "common/dates.h"

#include <limits>

QString OptionReader::take()
{
    // QStringList::value gives an empty string past the end, so take at the end returns "" and
    // still advances.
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
        // "--name" as the last argument has no value to take.
        if (position_ + 1 >= arguments_.size())
            throw UsageError(QStringLiteral("A opção %1 precisa de um valor.").arg(name));
        position_ += 2;
        return arguments_[position_ - 1];
    }
    // The '=' is required, so "--namex" does not match "--name"; "--name=" gives an empty value.
    if (current.startsWith(name + QLatin1Char('='))) {
        ++position_;
        return current.mid(name.size() + 1);
    }
    return std::nullopt;
}

UsageError invalidOptionValue(const QString& option, const QString& value, const QString& hint)
{
    QString text = QStringLiteral("Valor inválido para %1: \"%2\"").arg(option, value);
    if (!hint.isEmpty())
        text += QStringLiteral(" (%1)").arg(hint);
    return UsageError(text + QLatin1Char('.'));
}

qint64 parseLong(const QString& option, const QString& value)
{
    bool ok = false;
    // toLongLong fails on empty text, other characters or a number outside qint64.
    const qint64 n = value.trimmed().toLongLong(&ok);
    if (!ok)
        throw invalidOptionValue(option, value);
    return n;
}

int parseInteger(const QString& option, const QString& value)
{
    const qint64 n = parseLong(option, value);
    // The range is symmetric: -2147483648 is refused.
    if (n < -std::numeric_limits<int>::max() || n > std::numeric_limits<int>::max())
        throw invalidOptionValue(option, value);
    return static_cast<int>(n);
}

int parseIntegerInRange(const QString& option, const QString& value, int minimum, int maximum)
{
    const QString hint = QStringLiteral("de %1 a %2").arg(minimum).arg(maximum);
    bool ok = false;
    // Read as 64 bits so a value past int still compares against the bounds before the cast.
    const qint64 n = value.trimmed().toLongLong(&ok);
    if (!ok || n < minimum || n > maximum)
        throw invalidOptionValue(option, value, hint);
    return static_cast<int>(n);
}

QString parseChoice(const QString& option, const QString& value, const QStringList& allowed)
{
    // Compared after lowering, so allowed must hold lower-case words.
    const QString lowered = value.trimmed().toLower();
    if (!allowed.contains(lowered))
        throw invalidOptionValue(option, value, QStringLiteral("use ") + allowed.join(QLatin1Char('|')));
    return lowered;
}

QDate parseDateOption(const QString& option, const QString& value)
{
    const auto date = parseDate(value.trimmed());
    if (!date)
        throw invalidOptionValue(option, value, QStringLiteral("use DD/MM/AAAA"));
    return *date;
}
