#pragma once

#include "app/cli/cli_context.h"
#include "reporting/listing_page.h"

#include <QStringList>

#include <functional>

namespace reporting {
class ReportPrinter;
}

namespace cli {

// The fixed-asset reports of the report command.
QString assetsReportNames();
QString assetsReportUsage();

// report fixed-assets [--month MM/AAAA] [--level4 C] [--level5 C]
// [--cost-centre C] [--location N] [--select all|fully|remaining]; empty
// when `name` is another report.
std::function<reporting::ListingOutcome(reporting::ReportPrinter&)> fixedAssetsRun(const QString& name,
                                                                                   const QStringList& arguments);

bool isDepreciationWorksheet(const QString& name);
// report depreciation-worksheet --month MM/AAAA --output ARQUIVO.pdf
int runDepreciationWorksheetReport(CliContext& context, const QStringList& arguments, const QString& output);

}  // namespace cli
