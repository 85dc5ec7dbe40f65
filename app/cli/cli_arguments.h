#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace cli {

// The command line split into the global options and the command with its
// own arguments. Global options may stand before or after the command.
struct Arguments {
    QString home;                  // --home DIR
    std::optional<int> company;    // --company CODE
    std::optional<int> branch;     // --branch N
    QString user;                  // --user CODE
    bool yes = false;              // --yes: answer Yes to confirmations
    bool help = false;             // --help, -h
    QString command;
    QStringList commandArguments;  // everything after the command that is not a global option
};

// Throws UsageError.
Arguments parseArguments(const QStringList& arguments);

// Reading a command's own options: "--name VALUE" or "--name=VALUE".
// Throws UsageError on a malformed value.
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

int parseInteger(const QString& option, const QString& value);
qint64 parseLong(const QString& option, const QString& value);

} // namespace cli
