#pragma once

#include <QString>

#include <optional>

namespace db {
class Database;
}

namespace entries {

// The names the entry panel looks up while a line is keyed: the branch's
// accounts and customers, and the standard histories of every branch.
class EntryLookups {
public:
    EntryLookups(db::Database& database, int branch) : database_(database), branch_(branch) {}

    std::optional<QString> accountName(qint64 reducedCode) const;    // Contas.Nome
    std::optional<QString> historyText(qint64 historyCode) const;    // Histcon.HNome
    std::optional<QString> customerName(qint64 customerCode) const;  // Clifor.Nome

private:
    std::optional<QString> lookUp(const QString& statement, qint64 code, bool ofBranch) const;

    db::Database& database_;
    int branch_;
};

}  // namespace entries
