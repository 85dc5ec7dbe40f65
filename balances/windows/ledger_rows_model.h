#pragma once

#include "balances/ledger_inquiry.h"

#include <QAbstractTableModel>
#include <QSet>

namespace balances {

// The rows of a ledger inquiry as a read-only grid: held in memory, replaced
// as a whole by each run, never written anywhere.
class LedgerRowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // rightAligned: the columns whose cells are aligned to the right.
    LedgerRowsModel(QStringList headings, QSet<int> rightAligned, QObject* parent = nullptr);

    void setRows(QList<LedgerRow> rows);
    const QList<LedgerRow>& rows() const { return rows_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QStringList headings_;
    QSet<int> rightAligned_;
    QList<LedgerRow> rows_;
};

}  // namespace balances
