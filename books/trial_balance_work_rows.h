#pragma once

#include "books/trial_balance_figures.h"
#include "books/trial_balance_period.h"
#include "chart/chart_listing.h"

#include <QString>

class Ui;

namespace db {
class Table;
}

namespace session {
struct SessionContext;
}

namespace books {

// The fields trial balance models 2 and 3 share with model 1.
struct WorkTrialBalanceParameters {
    QString firstMonth;  // "MM/YYYY"
    QString lastMonth;
    QString title;
    int firstPage = 1;
    QString date;  // "Data do Relatorio ", printed as typed
    int business = 0;
    chart::ClassificationBoxes classificationFrom{};
    chart::ClassificationBoxes classificationTo = chart::lastClassification();
    bool zeroAccounts = false;
    bool previousBalance = false;
    bool dollar = false;
    bool onlyAssetsLiabilities = false;
    bool includeBalanceteN = false;
    bool auxiliaryClassification = false;  // "Imprimir Classificação Auxiliar"
};

// How the account rows are keyed.
enum class WorkRowKey {
    Name,  // levels, name, a blank and the reduced code
    Code,  // levels and the reduced code alone (prepared for SPED)
};

// The build phase of models 2 and 3: every account of the session's branch
// in the classification range becomes a row of the work table (CON301,
// emptied first) under the rows of its eight level groups; its balance
// before the period and the period's debits and credits are written into
// its row and added to its groups' rows when any is not zero (or zero
// accounts are asked for). Returns the debits and credits of the accounts
// of levels "03" and "04" (the result of the period). Progress goes to the
// Ui: the classification being read and the lines summed.
DebitCredit buildWorkRows(session::SessionContext& session, Ui& ui, db::Table& workTable,
                          const WorkTrialBalanceParameters& parameters, const TrialBalancePeriod& period,
                          WorkRowKey key);

// A work row read back: the figures of a row of CON301.
struct WorkRowFigures {
    DebitCredit before;
    DebitCredit moved;

    static WorkRowFigures of(const db::Table& row);
    bool isZero() const { return (before.debits - before.credits).isZero() && moved.isZero(); }
    // The balance at the end: before and moved, or only moved without the
    // balance before.
    MarkedBalance current(bool previousBalance) const;
};

// A level-1 group row: its key, without blanks, is two characters long.
bool isFirstLevelRow(const db::Table& row);

}  // namespace books
