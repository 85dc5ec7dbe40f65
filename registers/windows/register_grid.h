#pragma once

#include <QList>
#include <QStringList>

class QTableWidget;
class QWidget;

namespace registers {

// The read-only grid [grid] of a register window: the columns named, whole
// rows selected one at a time, no row numbers.
QTableWidget* makeRegisterGrid(const QStringList& headers, QWidget* parent);

// Puts the texts of each row's columns into the grid.
void fillGridRows(QTableWidget* grid, const QList<QStringList>& rows);

// Makes a row the grid's current row, in the column it was in (the first
// when none); nothing happens for -1.
void selectGridRow(QTableWidget* grid, int row);

}  // namespace registers
