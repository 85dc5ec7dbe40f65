/*
 * Makes Enter move across the columns of the grid's current row, through an event filter whose
 * parent is the grid. Other keys and events are passed on unchanged.
 */
#include "ui/grid_enter_key.h"

#include <QAbstractItemView>
#include <QKeyEvent>

namespace ui {

namespace {

class GridEnterFilter : public QObject {
public:
    explicit GridEnterFilter(QAbstractItemView* grid) : QObject(grid), grid_(grid) { grid->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != grid_ || event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return QObject::eventFilter(watched, event);
        const QAbstractItemModel* model = grid_->model();
        const QModelIndex current = grid_->currentIndex();
        const int row = current.isValid() ? current.row() : 0;
        // Wraps around: with 5 columns, from column 4 it goes to (4+1)%5 = 0 in the same row. With
        // no current cell it goes to row 0, column 0.
        const int column = current.isValid() ? (current.column() + 1) % model->columnCount() : 0;
        // An empty model leaves the current index alone, but Enter is still consumed.
        if (model->rowCount() > 0)
            grid_->setCurrentIndex(model->index(row, column));
        return true;
    }

private:
    QAbstractItemView* grid_;
};

}  // namespace

void enterMovesAlongGridColumns(QAbstractItemView* grid)
{
    new GridEnterFilter(grid);
}

}  // namespace ui
