#pragma once

#include "common/errors.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

// A command line that cannot be read: unknown command or option, a missing or
// malformed value. The command line shows it with its usage text.
class UsageError : public AppError {
public:
    using AppError::AppError;
};

// Reads a command's options, "--name VALUE" or "--name=VALUE", in order.
// Every refusal is a UsageError worded the same way for every option.
class OptionReader {
public:
    explicit OptionReader(const QStringList& arguments) : arguments_(arguments) {}

    bool atEnd() const { return position_ >= arguments_.size(); }
    // The next argument, consumed.
    QString take();
    // True when the next argument is the option `name` (then consumed).
    bool takeFlag(const QString& name);
    // The option's value when the next argument is `name` or `name=VALUE`.
    std::optional<QString> takeValue(const QString& name);
    QString peek() const { return arguments_.value(position_); }

private:
    QStringList arguments_;
    qsizetype position_ = 0;
};

// "Valor inválido para --x: "v"." with an optional hint in parentheses
// before the full stop ("de 1 a 999", "use text|graphic").
UsageError invalidOptionValue(const QString& option, const QString& value, const QString& hint = {});

// A whole number (blanks around ignored) of a 64- or 32-bit range, or an
// integer in [minimum, maximum]. Throw invalidOptionValue.
qint64 parseLong(const QString& option, const QString& value);
int parseInteger(const QString& option, const QString& value);
int parseIntegerInRange(const QString& option, const QString& value, int minimum, int maximum);
// A date typed "dd/mm/yyyy".
QDate parseDateOption(const QString& option, const QString& value);
// One of the allowed words, in lower case (any case accepted).
QString parseChoice(const QString& option, const QString& value, const QStringList& allowed);
