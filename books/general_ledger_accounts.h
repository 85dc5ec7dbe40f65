#pragma once

#include "chart/chart_listing.h"

#include <QString>

#include <memory>
#include <optional>

namespace db {
class Database;
class Table;
}  // namespace db

namespace books {

// An account of the general ledger: its code, name and level codes.
struct LedgerAccount {
    qint64 code = 0;
    QString name;
    chart::ClassificationBoxes levels;  // Nivel1 .. Nivel9
};

// Which accounts the general ledger prints, and from where.
struct LedgerAccountRange {
    chart::ChartListingOrder order = chart::ChartListingOrder::Classification;  // Name, Code or Classification
    int codeFrom = 0;
    int codeTo = 999999;
    QString nameFrom;
    QString nameTo = QStringLiteral("zzzzzzzzzzzzzzzzzzzzzzzzzzz");
    chart::ClassificationBoxes classificationFrom;  // blanks: from the first account
    chart::ClassificationBoxes classificationTo = chart::lastClassification();
};

// The accounts of a branch in the order of the range, from its start key
// (the nearest account at or after it in the order's index) to the first
// account past its end: a name above "Nome Final" (order Name), a code above
// "Codigo Final" (order Code) or a classification (Nivel1 .. Nivel9 joined)
// above the final one (order Classification). In order Name the accounts
// whose classification lies outside the classification range are passed
// over.
class LedgerAccountScan {
public:
    LedgerAccountScan(db::Database& database, int branch, const LedgerAccountRange& range);
    ~LedgerAccountScan();

    std::optional<LedgerAccount> next();

private:
    LedgerAccount current() const;
    bool pastEnd(const LedgerAccount& account) const;
    bool outsideClassification(const LedgerAccount& account) const;

    LedgerAccountRange range_;
    QString classificationFrom_;
    QString classificationTo_;
    std::unique_ptr<db::Table> accounts_;
    bool started_ = false;
};

// The level codes joined, each box as wide as its field.
QString joinedClassification(const chart::ClassificationBoxes& boxes);

}  // namespace books
