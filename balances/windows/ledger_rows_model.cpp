/*
 * Serves ledger rows to a read-only grid, reading them from a LedgerRowSource in parts of
 * rowsPerPart. setSource resets the model with the first part. The view then calls canFetchMore
 * and fetchMore as it scrolls near the end, and each call appends the next part. This goes on
 * until the source reports its end, or a read fails and the source is dropped. Display text comes
 * from each row, and alignment comes from the right-aligned column set.
 */
#include "balances/windows/ledger_rows_model.h"

#include "ui/run_showing_error.h"

namespace balances {

LedgerRowsModel::LedgerRowsModel(QStringList headings, QSet<int> rightAligned, Ui& ui, QObject* parent)
    : QAbstractTableModel(parent), ui_(ui), headings_(std::move(headings)), rightAligned_(std::move(rightAligned))
{
}

namespace {
// Rows read at a time: a few screens.
constexpr int rowsPerPart = 200;
}  // namespace

// The first part is read between the reset's begin and end, so the view never sees the new source
// paired with the old rows.
void LedgerRowsModel::setSource(std::unique_ptr<LedgerRowSource> source)
{
    beginResetModel();
    source_ = std::move(source);
    rows_ = source_->fetch(rowsPerPart);
    endResetModel();
}

bool LedgerRowsModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && source_ && !source_->atEnd();
}

void LedgerRowsModel::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent))
        return;
    QList<LedgerRow> more;
    // A failed read ends the list where it is, told.
    if (!ui::runShowingError(ui_, [&] { more = source_->fetch(rowsPerPart); }))
        source_.reset();
    // After a failed read `more` is still empty, so nothing is inserted, and canFetchMore is false
    // from then on.
    if (more.isEmpty())
        return;
    // Example: with 200 rows held and 150 read, rows 200 to 349 are announced before they are
    // appended.
    beginInsertRows({}, static_cast<int>(rows_.size()), static_cast<int>(rows_.size() + more.size() - 1));
    rows_ += more;
    endInsertRows();
}

int LedgerRowsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int LedgerRowsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(headings_.size());
}

QVariant LedgerRowsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows_.size())
        return {};
    if (role == Qt::DisplayRole)
        return rows_[index.row()].value(index.column());
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignVCenter |
                                   (rightAligned_.contains(index.column()) ? Qt::AlignRight : Qt::AlignLeft));
    return {};
}

QVariant LedgerRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return headings_.value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

}  // namespace balances
