/*
 * Serves the two paged grids of the batch entry: one cursor on Lotectb for the branch's batch
 * headers and one on Loteictb for one batch's lines, each read through its own RowWindow of
 * pageSize rows. Headers are ordered either by primary key under a branch range or by the date
 * index under the branch restriction. The lines cursor has no range until showLines chooses a
 * batch.
 */
#include "entries/batch_grids.h"

#include "database/branch_filter.h"
#include "database/table.h"

namespace entries {

namespace {

const QString dateIndex = QStringLiteral("Data do movimento");

// Both totals are converted to Money.
BatchHeaderRow headerOfRow(const db::Table& t)
{
    BatchHeaderRow row;
    row.key = {static_cast<int>(t.asInteger(QStringLiteral("Filial"))), t.asInteger(QStringLiteral("Num_Lote")),
               static_cast<int>(t.asInteger(QStringLiteral("Tipo_Lote")))};
    row.date = t.asDate(QStringLiteral("Dt_Movim"));
    row.origin = t.asString(QStringLiteral("Sistema"));
    row.totals.debit = Money::fromDouble(t.asDouble(QStringLiteral("TotLot_Deb")));
    row.totals.credit = Money::fromDouble(t.asDouble(QStringLiteral("TotLot_Cre")));
    return row;
}

}  // namespace

BatchGrids::BatchGrids(db::Database& database, int branch, int pageSize)
    : branch_(branch), headerCursor_(std::make_unique<db::Table>(database, QStringLiteral("Lotectb"))),
      lineCursor_(std::make_unique<db::Table>(database, QStringLiteral("Loteictb")))
{
    // The branch is held by a range on the leading field Filial where the
    // index begins with it: the engine folds a filter "Filial = n" into the
    // index expressions and would then sort the table for every page.
    headerCursor_->open();
    // The range is set only after open. Without a range, the lines cursor would page through every
    // branch until showLines.
    headerCursor_->setRange({branch}, {branch});
    lineCursor_->open();
    batches_ = std::make_unique<RowWindow<BatchHeaderRow>>(*headerCursor_, headerOfRow, pageSize);
    lines_ = std::make_unique<RowWindow<StoredLine>>(*lineCursor_, storedLineFromRow, pageSize);
}

BatchGrids::~BatchGrids() = default;

// Changing the order empties the window and rereads no rows, so the caller has to show the batches
// again.
void BatchGrids::setOrder(Order order)
{
    if (order == order_)
        return;
    order_ = order;
    batches_->clear();
    headerCursor_->cancelRange();
    if (order == Order::Date) {
        headerCursor_->setIndexName(dateIndex);
        db::restrictToBranch(*headerCursor_, branch_);
    } else {
        headerCursor_->setFilter(QString());
        headerCursor_->setIndexName(QString());
        // An empty index name returns to the primary key, whose leading field Filial carries the
        // range.
        headerCursor_->setRange({branch_}, {branch_});
    }
}

void BatchGrids::showLastBatches()
{
    batches_->showEnd();
}

bool BatchGrids::showBatch(const BatchKey& key)
{
    // Only number and type are searched, since the branch is already held by the range or the
    // restriction. A batch that is not found leaves the window unchanged.
    if (!headerCursor_->locate({QStringLiteral("Num_Lote"), QStringLiteral("Tipo_Lote")}, {key.number, key.type}))
        return false;
    batches_->showAround(headerCursor_->bookmark());
    return true;
}

// Only the rows of the loaded page are searched, so the result is -1 when the batch lies outside
// it.
qsizetype BatchGrids::batchIndex(const BatchKey& key) const
{
    for (qsizetype i = 0; i < batches_->size(); ++i)
        if (batches_->row(i).key == key)
            return i;
    return -1;
}

void BatchGrids::showLines(const std::optional<BatchKey>& key, bool fromLast)
{
    linesBatch_ = key;
    if (!key) {
        lines_->clear();
        return;
    }
    // Equal ends on branch, number and type make the range cover exactly one batch.
    lineCursor_->setRange({key->branch, key->number, key->type}, {key->branch, key->number, key->type});
    fromLast ? lines_->showEnd() : lines_->showStart();
}

}  // namespace entries
