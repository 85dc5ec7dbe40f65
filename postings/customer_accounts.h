#pragma once

#include <QStringList>

class Ui;

namespace db {
class Database;
}

namespace postings {

class PostingSummary;

// "Gravar Todas as Contas": every customer or supplier of the session's
// branch within the code range gets its own account (reduced code = its
// code, named after it, with the seven levels given and Balancete,
// SaiBalanco and SaiDemo "N") in the destination branch; with
// `updateExisting` ("Alterar contas existentes") an existing account is
// rewritten the same way. One unit of work: all of them or none. A customer
// without a name gets no account (a line in the summary). False when the
// unit was not written (told).
bool createCustomerAccounts(db::Database& company, int sessionBranch, db::Database& destination, int destinationBranch,
                            qint64 fromCode, qint64 toCode, const QStringList& levels, bool updateExisting, Ui& ui,
                            PostingSummary& summary);

}  // namespace postings
