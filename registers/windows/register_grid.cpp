/*
 * Builds and fills the read-only table widgets of register windows, which select one whole row at
 * a time, and moves their current row.
 */
#include "registers/windows/register_grid.h"

#include <QHeaderView>
#include <QTableWidget>

namespace registers {

QTableWidget* makeRegisterGrid(const QStringList& headers, QWidget* parent)
{
    auto* grid = new QTableWidget(0, static_cast<int>(headers.size()), parent);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setHorizontalHeaderLabels(headers);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    return grid;
}

void fillGridRows(QTableWidget* grid, const QList<QStringList>& rows)
{
    // Setting the row count first drops the rows left over from a longer previous fill. Each call
    // replaces every cell's item with a new one.
    grid->setRowCount(static_cast<int>(rows.size()));
    for (int row = 0; row < rows.size(); ++row) {
        for (int column = 0; column < rows[row].size(); ++column)
            grid->setItem(row, column, new QTableWidgetItem(rows[row][column]));
    }
}

void selectGridRow(QTableWidget* grid, int row)
{
    // Keeps the current column when there is one. For -1 the grid's current cell is left as it
    // was.
    if (row >= 0)
        grid->setCurrentCell(row, grid->currentColumn() < 0 ? 0 : grid->currentColumn());
}

}  // namespace registers
