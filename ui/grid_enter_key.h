#pragma once

class QAbstractItemView;

namespace ui {

// Enter in the grid moves to the next column of the current row, from the
// last back to the first (with no current cell, to the first cell).
void enterMovesAlongGridColumns(QAbstractItemView* grid);

}  // namespace ui
