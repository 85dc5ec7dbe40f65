#pragma once

#include "common/money.h"
#include "entries/batch_model.h"

#include <QDate>
#include <QString>

#include <functional>

class Ui;

namespace session {
struct SessionContext;
}

namespace assets {

// The fields of "Cálculo da Depreciação Mensal" as typed.
struct DepreciationFields {
    QString launchDate;  // "Data Lançamento", "dd/mm/yyyy"
    QString batchType;   // "Tipo de Lote", a whole number
};

// What the last run wrote.
struct DepreciationOutcome {
    bool written = false;
    entries::BatchKey batch;
    int assetAccounts = 0;  // accounts with a useful life above 0
    int depreciated = 0;    // assets that got their pair of lines
    entries::BatchTotals totals;
};

// The depreciation batch's number for its launch date: the date's digits
// day, month, year read as one number (31/01/2005 gives 31012005).
qint64 depreciationBatchNumber(const QDate& launchDate);

// The monthly depreciation ("Cálculo da Depreciação Mensal"): for every
// asset account of the branch (VidaUtil above 0) being depreciated in the
// launch date's month, one month of straight-line depreciation of its
// balance in Slcon at the end of that month, debited to its expense account
// and credited to its accumulated-depreciation account (the ContraP chain),
// all in one batch (branch, depreciationBatchNumber, the typed type).
//
// The figures are read and every message about an asset is shown first;
// then what an earlier run wrote for the month and type is deleted and the
// new batch written as one unit of work: a run stopped at any moment
// leaves the month's batch as it was or wholly replaced.
class MonthlyDepreciation {
public:
    // position: asset accounts read so far, from 0 to total.
    using ProgressObserver = std::function<void(int position, int total)>;

    MonthlyDepreciation(session::SessionContext& session, Ui& ui);
    void setProgressObserver(ProgressObserver observer) { observer_ = std::move(observer); }

    // False when the fields are refused (told) or the batch could not be
    // written (told; the month's batch is left as it was).
    bool run(const DepreciationFields& fields);

    const DepreciationOutcome& outcome() const { return outcome_; }

private:
    session::SessionContext& session_;
    Ui& ui_;
    ProgressObserver observer_;
    DepreciationOutcome outcome_;
};

// The history of the depreciation lines: "Depreciacao MM/YYYY".
QString depreciationHistory(const QDate& launchDate);

// The first year a launch date may have.
inline constexpr int firstDepreciationYear = 2004;

}  // namespace assets
