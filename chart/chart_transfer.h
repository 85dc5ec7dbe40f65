#pragma once

#include <QString>
#include <QStringList>

class Ui;

namespace db {
class BatchUnits;
}

namespace session {
struct SessionContext;
}

namespace chart {

// What the "Transfere Contas" window asks for.
struct ChartTransferParameters {
    int destinationBranch = 0;  // "Empresa destino"; 0 does nothing
};

// Copies the session's branch's chart into another branch of the same
// company directory: every account (same reduced code) and the level
// descriptions of levels 1 to 5, creating what the destination lacks and
// overwriting what it has. Accounts of the destination that the source
// lacks are left alone. Progress texts name the phase and the code being
// copied: "Transferindo contas 000123", "Transferindo nivel 2 015".
// Its units of work (db::BatchUnits) are one account, and one level row with
// its description and auxiliary classification.
class ChartTransfer {
public:
    // The account fields copied; levels 7 to 9, depreciation data, cost
    // centre, tax flags, referential account and dates are not.
    static const QStringList& copiedAccountFields();

    ChartTransfer(session::SessionContext& session, Ui& ui);

    // False when nothing was done (destination 0); a refused post or lock
    // shows its message and leaves that row, and the run goes on; a database
    // that cannot be written stops the run, leaving every remaining row.
    bool run(const ChartTransferParameters& parameters);

    // Counts of the last run; rowsLeftUnchanged() counts every row not
    // written, whatever the reason.
    int accountsWritten() const { return accountsWritten_; }
    int levelRowsWritten() const { return levelRowsWritten_; }
    int rowsLeftUnchanged() const { return rowsLeftUnchanged_; }

private:
    void transferAccounts(int destination, db::BatchUnits& units);
    void transferLevel(int level, int destination, db::BatchUnits& units);

    session::SessionContext& session_;
    Ui& ui_;
    int accountsWritten_ = 0;
    int levelRowsWritten_ = 0;
    int rowsLeftUnchanged_ = 0;
};

}  // namespace chart
