#pragma once

#include "app/cli/cli_context.h"

#include <QString>
#include <QStringList>

namespace cli {

// Each command reads its own arguments (throwing UsageError on bad ones) and
// returns the process's exit code.
int runDemoCommand(CliContext& context, const QStringList& arguments);
int runSqlCommand(CliContext& context, const QStringList& arguments);
int runTablesCommand(CliContext& context, const QStringList& arguments);
int runSignOnCommand(CliContext& context, const QStringList& arguments);

QString usageText();

// Result lines go to standard output, as UTF-8.
void writeLine(const QString& line);

}  // namespace cli
