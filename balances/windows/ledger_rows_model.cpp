#include "balances/windows/ledger_rows_model.h"

namespace balances {

LedgerRowsModel::LedgerRowsModel(QStringList headings, QSet<int> rightAligned, QObject* parent)
    : QAbstractTableModel(parent), headings_(std::move(headings)), rightAligned_(std::move(rightAligned))
{
}

void LedgerRowsModel::setRows(QList<LedgerRow> rows)
{
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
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
