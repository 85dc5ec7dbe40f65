#pragma once

#include "balances/ledger_inquiry.h"

#include <QAbstractTableModel>
#include <QSet>

#include <memory>

class Ui;

namespace balances {

// The rows of a ledger inquiry as a read-only grid: held in memory, replaced
// as a whole by each run, never written anywhere. The rows come from their
// source a part at a time, as the grid is scrolled towards the end.
class LedgerRowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // rightAligned: the columns whose cells are aligned to the right; ui
    // shows a failure to read further rows.
    LedgerRowsModel(QStringList headings, QSet<int> rightAligned, Ui& ui, QObject* parent = nullptr);

    void setSource(std::unique_ptr<LedgerRowSource> source);
    // The rows read so far.
    const QList<LedgerRow>& rows() const { return rows_; }

    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    Ui& ui_;
    QStringList headings_;
    QSet<int> rightAligned_;
    QList<LedgerRow> rows_;
    std::unique_ptr<LedgerRowSource> source_;
};

}  // namespace balances
