#pragma once

#include "common/option_reader.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace cli {

// The command line split into the global options and the command with its
// own arguments. Global options may stand before or after the command.
struct Arguments {
    QString home;                // --home DIR
    std::optional<int> company;  // --company CODE
    std::optional<int> branch;   // --branch N
    QString user;                // --user CODE
    bool yes = false;            // --yes: answer Yes to confirmations
    bool help = false;           // --help, -h
    QString command;
    QStringList commandArguments;  // everything after the command that is not a global option
};

// Throws UsageError.
Arguments parseArguments(const QStringList& arguments);

}  // namespace cli
