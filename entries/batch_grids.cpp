#include "entries/batch_grids.h"

#include "database/branch_filter.h"
#include "database/table.h"

namespace entries {

namespace {

const QString dateIndex = QStringLiteral("Data do movimento");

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

} // namespace

BatchGrids::BatchGrids(db::Database& database, int branch, int pageSize)
    : headerCursor_(std::make_unique<db::Table>(database, QStringLiteral("Lotectb"))),
      lineCursor_(std::make_unique<db::Table>(database, QStringLiteral("Loteictb")))
{
    db::restrictToBranch(*headerCursor_, branch);
    headerCursor_->open();
    db::restrictToBranch(*lineCursor_, branch);
    lineCursor_->open();
    batches_ = std::make_unique<RowWindow<BatchHeaderRow>>(*headerCursor_, headerOfRow, pageSize);
    lines_ = std::make_unique<RowWindow<StoredLine>>(*lineCursor_, storedLineFromRow, pageSize);
}

BatchGrids::~BatchGrids() = default;

void BatchGrids::setOrder(Order order)
{
    if (order == order_)
        return;
    order_ = order;
    headerCursor_->setIndexName(order == Order::Date ? dateIndex : QString());
    batches_->clear();
}

void BatchGrids::showLastBatches()
{
    batches_->showEnd();
}

bool BatchGrids::showBatch(const BatchKey& key)
{
    if (!headerCursor_->locate({QStringLiteral("Num_Lote"), QStringLiteral("Tipo_Lote")}, {key.number, key.type}))
        return false;
    batches_->showAround(headerCursor_->bookmark());
    return true;
}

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
    lineCursor_->setRange({key->branch, key->number, key->type}, {key->branch, key->number, key->type});
    fromLast ? lines_->showEnd() : lines_->showStart();
}

} // namespace entries
