#pragma once

#include "entries/row_window.h"

#include <QAbstractTableModel>
#include <QBrush>
#include <QList>
#include <QString>

#include <functional>
#include <utility>

class QTableView;

namespace entries {

// A column of a grid over rows of type Row: its caption, the cell's text,
// its alignment and, when given, the colour of its text.
template <typename Row>
struct GridColumn {
    using Text = std::function<QString(const Row&)>;
    using Colour = std::function<QColor(const Row&)>;

    GridColumn(QString caption, Text text, Qt::Alignment alignment = Qt::AlignLeft, Colour colour = nullptr)
        : caption(std::move(caption)), text(std::move(text)), alignment(alignment), colour(std::move(colour))
    {
    }

    QString caption;
    Text text;
    Qt::Alignment alignment;
    Colour colour;
};

// A read-only grid model over a RowWindow: it shows the rows the window
// holds and grows it a page at a time as the grid is scrolled, at the end
// through Qt's fetchMore and at the start through fetchEarlier (see
// fetchEarlierAtTop).
template <typename Row>
class PagedGridModel : public QAbstractTableModel {
public:
    PagedGridModel(RowWindow<Row>& rows, QList<GridColumn<Row>> columns, QObject* parent = nullptr)
        : QAbstractTableModel(parent), rows_(rows), columns_(std::move(columns))
    {
    }

    RowWindow<Row>& rows() { return rows_; }

    // The window was read anew (a search, a filter, a save).
    void reset()
    {
        beginResetModel();
        endResetModel();
    }
    // The row changed in place.
    void rowChanged(int row) { emit dataChanged(index(row, 0), index(row, columnCount() - 1)); }

    // Adds the page before the first row; the number of rows added.
    int fetchEarlier()
    {
        if (rows_.atStart())
            return 0;
        const auto page = rows_.pageBefore();
        if (rows_.stale()) {
            staleAgain();
            return 0;
        }
        if (page.rows.isEmpty()) {
            rows_.prepend(page);
            return 0;
        }
        beginInsertRows({}, 0, static_cast<int>(page.rows.size()) - 1);
        rows_.prepend(page);
        endInsertRows();
        return static_cast<int>(page.rows.size());
    }

    // Called when a boundary row was found gone; the window is to be read
    // again from a row still there.
    std::function<void()> onStale;

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(rows_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(columns_.size());
    }

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override
    {
        if (!index.isValid() || index.row() >= rows_.size() || index.column() >= columns_.size())
            return {};
        const GridColumn<Row>& column = columns_.at(index.column());
        const Row& row = rows_.row(index.row());
        switch (role) {
        case Qt::DisplayRole:
            return column.text(row);
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(column.alignment | Qt::AlignVCenter);
        case Qt::ForegroundRole:
            return column.colour ? QVariant(QBrush(column.colour(row))) : QVariant();
        default:
            return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override
    {
        if (role == Qt::DisplayRole && orientation == Qt::Horizontal && section >= 0 && section < columns_.size())
            return columns_.at(section).caption;
        return QAbstractTableModel::headerData(section, orientation, role);
    }

    bool canFetchMore(const QModelIndex& parent) const override { return !parent.isValid() && !rows_.atEnd(); }

    void fetchMore(const QModelIndex& parent) override
    {
        if (parent.isValid() || rows_.atEnd())
            return;
        const auto page = rows_.pageAfter();
        if (rows_.stale()) {
            staleAgain();
            return;
        }
        if (page.rows.isEmpty()) {
            rows_.append(page);
            return;
        }
        const int first = static_cast<int>(rows_.size());
        beginInsertRows({}, first, first + static_cast<int>(page.rows.size()) - 1);
        rows_.append(page);
        endInsertRows();
    }

private:
    void staleAgain()
    {
        if (onStale)
            onStale();
    }

    RowWindow<Row>& rows_;
    QList<GridColumn<Row>> columns_;
};

// When the grid is scrolled to its top, `fetchEarlier` adds the rows before
// the first and the grid keeps showing the rows it showed.
void fetchEarlierAtTop(QTableView* grid, std::function<int()> fetchEarlier);

}  // namespace entries
