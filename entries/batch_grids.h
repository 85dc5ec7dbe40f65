#pragma once

#include "entries/batch_model.h"
#include "entries/row_window.h"
#include "entries/stored_line.h"

#include <QDate>
#include <QString>

#include <memory>
#include <optional>

namespace db {
class Database;
class Table;
}  // namespace db

namespace entries {

// A batch header as the batches grid shows it.
struct BatchHeaderRow {
    BatchKey key;
    QDate date;      // Dt_Movim
    QString origin;  // Sistema
    BatchTotals totals;
};

// What the two grids of the batch entry show, read a page at a time: the
// branch's batches, in number order (primary key) or date order (index
// "Data do movimento"), and the lines of one batch in key order.
class BatchGrids {
public:
    enum class Order { Number, Date };

    BatchGrids(db::Database& database, int branch, int pageSize = 50);
    ~BatchGrids();
    BatchGrids(const BatchGrids&) = delete;
    BatchGrids& operator=(const BatchGrids&) = delete;

    RowWindow<BatchHeaderRow>& batches() { return *batches_; }
    RowWindow<StoredLine>& lines() { return *lines_; }

    Order order() const { return order_; }
    // Switches the batches' order; the window is emptied until shown again.
    void setOrder(Order order);

    // The batches' last page (the window opens on its last batch).
    void showLastBatches();
    // The batches around that one; false when it has no header.
    bool showBatch(const BatchKey& key);
    qsizetype batchIndex(const BatchKey& key) const;

    // The lines of that batch from its first (or last) line on; none
    // without a batch.
    void showLines(const std::optional<BatchKey>& key, bool fromLast = false);
    const std::optional<BatchKey>& linesBatch() const { return linesBatch_; }

private:
    int branch_;
    std::unique_ptr<db::Table> headerCursor_;
    std::unique_ptr<db::Table> lineCursor_;
    std::unique_ptr<RowWindow<BatchHeaderRow>> batches_;
    std::unique_ptr<RowWindow<StoredLine>> lines_;
    Order order_ = Order::Number;
    std::optional<BatchKey> linesBatch_;
};

}  // namespace entries
