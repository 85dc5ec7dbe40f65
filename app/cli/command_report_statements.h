#pragma once

#include "reporting/listing_page.h"

#include <QString>
#include <QStringList>

#include <functional>

class Ui;

namespace reporting {
class ReportPrinter;
}

namespace cli {

// report balance-sheet | income-statement: the statements with one option
// per field of their windows.
using StatementRun = std::function<reporting::ListingOutcome(reporting::ReportPrinter&)>;

bool isStatementReport(const QString& name);
// The statements' report names, for the usage messages.
QString statementReportNames();

// The run of the named statement with the options given (an observation
// file is read here, so that one that cannot be read stops the command
// before anything is printed); messages and progress go to `ui`. Throws
// UsageError for an unknown or bad option, AppError for an unreadable file.
StatementRun statementRun(const QString& name, const QStringList& arguments, Ui& ui);

// The report names and options, for the usage text.
QString statementUsage();

}  // namespace cli
