#pragma once

#include "chart/chart_listing.h"
#include "reporting/listing_page.h"

#include <QString>
#include <QStringList>

#include <functional>

class Ui;

namespace reporting {
class ReportPrinter;
}

namespace cli {

// report trial-balance | trial-balance-2 | trial-balance-3 | trial-balance-12:
// the trial balances with one option per field of their windows.
using TrialBalanceRun = std::function<reporting::ListingOutcome(reporting::ReportPrinter&)>;

bool isTrialBalanceReport(const QString& name);
// The trial balances' report names, for the usage messages.
QString trialBalanceReportNames();

// The run of the named trial balance with the options given; messages and
// progress go to `ui`. Throws UsageError for an unknown or bad option.
TrialBalanceRun trialBalanceRun(const QString& name, const QStringList& arguments, Ui& ui);

// The report names and options, for the usage text.
QString trialBalanceUsage();

}  // namespace cli
