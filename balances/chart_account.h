#pragma once

#include <QtGlobal>

namespace db {
class Database;
}

namespace balances {

// Whether the branch's chart has the account (a key search on Contas).
bool accountInChart(db::Database& database, int branch, qint64 account);

}  // namespace balances
