#pragma once

#include <QList>

class Ui;

namespace db {
class Database;
}

namespace session {

// Repairs the account codes of a branch's chart when a branch is entered:
// every account whose Nivel9 does not repeat its reduced code, or that lacks
// one of Nivel5 to Nivel9, gets Nivel9 = the reduced code in six digits and
// "0001" / "000001" in its empty levels; a Nivel8 equal to the six-digit
// reduced code becomes "000001". The user is told before the repair starts
// ("Clique em OK para corrigir as contas"). Each account is posted on its
// own. False when the accounts could not be read (the message was shown).
bool repairAccountCodes(db::Database& company, int branchCode, Ui& ui);

// The repair of the listed accounts of the branch, after the notice: an
// account no longer in Contas (deleted meanwhile by another workstation)
// shows "Conta nao cadastrada" and the repair goes on with the next.
bool repairListedAccounts(db::Database& company, int branchCode, const QList<qint64>& reducedCodes, Ui& ui);

}  // namespace session
