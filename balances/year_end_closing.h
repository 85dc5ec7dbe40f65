#pragma once

#include "entries/batch_model.h"

#include <QDate>
#include <QString>

class Ui;

namespace session {
struct SessionContext;
}

namespace balances {

// The closing's fields as typed in its window (or given on the command line).
struct ClosingFields {
    QString month;  // "MM/YYYY"
    QString date;   // the closing batch's date, "dd/mm/yyyy"
    QString classificationStart = QStringLiteral("00000000");
    QString classificationEnd = QStringLiteral("99999999");
    qint64 resultAccount = 0;
    qint64 liabilityAccount = 0;
};

// What a run does when the closing batch already has lines: a second run
// would write every closing item again.
enum class RepeatedClosing {
    Ask,     // "... Gravar o encerramento de novo?" (Yes/No)
    Refuse,  // told, nothing written
    Append,  // written again without asking
};

// The closing batch's type.
inline constexpr int closingBatchType = 9;

// The year-end closing ("Encerramento do Balanço", foEncerraBalanco): one
// batch (branch, YYYYMMDD of the closing date, type 9) that books the
// difference between the asset and liability balances of the closing month
// to the liability account against the result account, and zeroes each
// income-statement account of the classification range against the result
// account. Before reading balances it rebuilds the closing month (the
// totals of the month before carried as stored); it rebuilds it again after
// the liability item, before the result and zeroing items, so that Slcon
// of the month holds the liability item but not the others until the next
// balance update.
//
// The audit record is written first, for every attempt. Then the fields are
// checked (a date, a month, eight-digit classifications, both accounts in
// the branch's chart) with a message and nothing more written when one
// fails, and "Confirma encerramento" is asked. Both rebuilds and every item
// are one unit of work: a run stopped at any moment leaves all of it or
// none of it. Every item's amount is in whole cents (the balances it comes
// from are cut to cents), so the batch nets to zero as written and after
// any later balance update.
//
// Progress: the step texts (isClosingStep) and, while closing accounts,
// each account's classification "NN.NNN.NNN".
class YearEndClosing {
public:
    YearEndClosing(session::SessionContext& session, Ui& ui, QDate today = QDate::currentDate());

    // True when the batch was written; false when refused (told), not
    // confirmed, or failed (told, nothing written).
    bool run(const ClosingFields& fields, RepeatedClosing repeated = RepeatedClosing::Ask);

    // The closing batch of the last run that got as far as its date.
    const entries::BatchKey& batch() const { return batch_; }
    // Items written by the last run (0 unless it was written).
    int itemsWritten() const { return itemsWritten_; }
    // True when the last run stopped because the batch already had lines.
    bool stoppedAsRepeated() const { return stoppedAsRepeated_; }

private:
    bool checkFields(const ClosingFields& fields);
    bool mayWrite(qint64 linesBefore, RepeatedClosing repeated);
    bool write(const ClosingFields& fields, qint64 linesBefore);
    bool monthNotRebuilt();

    session::SessionContext& session_;
    Ui& ui_;
    QDate today_;
    entries::BatchKey batch_;
    QDate date_;
    QString month_;
    int itemsWritten_ = 0;
    bool stoppedAsRepeated_ = false;
};

// The batch number of a closing dated `date`: YYYYMMDD.
qint64 closingBatchNumber(const QDate& date);

// True when a progress text of the closing names a step (the others name
// the classification being read).
bool isClosingStep(const QString& progressText);

}  // namespace balances
