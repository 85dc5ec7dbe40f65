#pragma once

#include "chart/chart_listing.h"

#include <QString>

namespace cli {

// "01.001.001" given to `option`: the first boxes of a classification; the
// others keep what they hold. Throws UsageError for more than nine levels or
// a level that is not digits within its width.
void takeClassification(const QString& option, const QString& value, chart::ClassificationBoxes& boxes);

}  // namespace cli
