#pragma once

#include <QString>

class Ui;

namespace db {
class Database;
}

namespace books {

// What a copy of the statement classification did.
struct ClassificationCopyOutcome {
    int levelRowsAdded = 0;   // standard statement lines and origin lines added to Conniv2 / Conniv3
    int accountsAdded = 0;    // standard result accounts added to Contas
    int accountsCopied = 0;   // accounts whose NivDemo1 .. NivDemo3 were written
    int accountsMissing = 0;  // origin accounts the destination lacks
};

// "Gera Classificação D.R.E": installs in the destination branch the
// standard statement lines (Conniv2 and Conniv3 codes from 800 up) and the
// standard result accounts it lacks, copies NivDemo1 .. NivDemo3 of every
// account of the origin branch into the destination's account with the
// same reduced code ("Conta nao cadastrada: " and the code for one it
// lacks), and adds the origin's statement lines (codes from 800 up) the
// destination lacks. Rows that exist keep their texts, so a second run
// changes nothing. Each step is committed in whole units, so a run that
// stops half-way is finished by running it again. Progress goes to the Ui
// ("Transferindo Contas :" and the code).
ClassificationCopyOutcome copyStatementClassification(db::Database& database, Ui& ui, int originBranch,
                                                      int destinationBranch);

// The message of an origin account the destination lacks.
QString accountNotRegisteredMessage(qint64 code);

}  // namespace books
