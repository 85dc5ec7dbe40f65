#pragma once

#include "entries/batch_grids.h"
#include "entries/stored_line.h"
#include "entries/windows/paged_grid_model.h"

#include <functional>

namespace entries {

// The columns and captions of the batch entry grids.

using AccountNames = std::function<QString(qint64 reducedCode)>;

// The batches grid of the batch entry.
QList<GridColumn<BatchHeaderRow>> batchColumns();
// The lines grid of the batch entry.
QList<GridColumn<StoredLine>> batchLineColumns(AccountNames accountName);
// The lines grid of the batch entry by period: "Conf" in red, or blue for
// a verified line, the others in black.
QList<GridColumn<StoredLine>> periodLineColumns(AccountNames accountName);

}  // namespace entries
