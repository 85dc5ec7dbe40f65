#pragma once

#include <QString>

class QHeaderView;
class QTableView;

namespace ui {

// Column order, widths and visibility of a grid, kept in the file
// "<name>.ini" of `folder` (see layout_file.h).

// Restores the grid's columns from its file. A file saved for another number
// of columns (a window that gained or lost a column since) is deleted and the
// grid keeps its default columns; so is a file that cannot be applied. Call
// it once the grid's model is set, since the model gives the column count.
void loadGridColumns(QHeaderView* header, const QString& folder, const QString& name);
void loadGridColumns(QTableView* grid, const QString& folder, const QString& name);

// Writes the grid's columns to its file when `save` is true (the windows pass
// false once the user restored the default columns). False when the file
// could not be written.
bool saveGridColumns(bool save, QHeaderView* header, const QString& folder, const QString& name);
bool saveGridColumns(bool save, QTableView* grid, const QString& folder, const QString& name);

// Deletes the grid's file, so that the grid opens with its default columns
// (">> Colunas do Grid - Restaurar Padrão"); the caller then stops saving the
// layout when the window closes. False when a file exists and could not be
// deleted.
bool resetGridColumns(const QString& folder, const QString& name);

}  // namespace ui
