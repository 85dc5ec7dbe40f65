/*
 * Keeps a grid growing upward. When its scroll bar reaches the top, earlier rows are fetched. The
 * view is then moved so the rows shown before stay in place.
 */
#include "entries/windows/paged_grid_model.h"

#include <QScrollBar>
#include <QTableView>
#include <QTimer>

namespace entries {

void fetchEarlierAtTop(QTableView* grid, std::function<int()> fetchEarlier)
{
    QScrollBar* bar = grid->verticalScrollBar();
    QObject::connect(bar, &QScrollBar::valueChanged, grid, [grid, bar, fetchEarlier](int value) {
        if (value != bar->minimum())
            return;
        // Later: the scroll bar is in the middle of its own change now.
        QTimer::singleShot(0, grid, [grid, fetchEarlier] {
            QScrollBar* b = grid->verticalScrollBar();
            // The bar may have moved while the call waited, so it is checked again.
            if (b->value() != b->minimum())
                return;
            const int added = fetchEarlier();
            // The former first row is now at index `added`; putting it at the top keeps the view
            // steady.
            if (added > 0)
                grid->scrollTo(grid->model()->index(added, 0), QAbstractItemView::PositionAtTop);
        });
    });
}

}  // namespace entries
