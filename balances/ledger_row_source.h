#pragma once

#include <QList>
#include <QStringList>

#include <memory>

namespace balances {

// One row of an inquiry's grid: its cells as the grid shows them.
using LedgerRow = QStringList;

// The rows of an inquiry handed out a part at a time, so that a grid shows
// the first rows of an account of many lines at once and reads the rest as
// it is scrolled, and a printout streams them.
class LedgerRowSource {
public:
    virtual ~LedgerRowSource() = default;
    // About `count` further rows (an entry of several rows is never split);
    // empty once every row has been handed out.
    virtual QList<LedgerRow> fetch(int count) = 0;
    virtual bool atEnd() const = 0;
};

// A source over rows built at once.
class ListedLedgerRows : public LedgerRowSource {
public:
    explicit ListedLedgerRows(QList<LedgerRow> rows) : rows_(std::move(rows)) {}
    QList<LedgerRow> fetch(int count) override;
    bool atEnd() const override { return next_ >= rows_.size(); }

private:
    QList<LedgerRow> rows_;
    qsizetype next_ = 0;
};

// Every row a source still has.
QList<LedgerRow> allRows(LedgerRowSource& source);

}  // namespace balances
