#pragma once

#include <QHash>
#include <QString>

#include <optional>

namespace db {
class Database;
}

namespace postings {

// A history of the receivables module (Histcc).
struct FinanceHistory {
    QString text;            // Desc_Histo, trimmed
    QString kind;            // Tipo_Histo
    QString accountingKind;  // TipoContabil
};

// The other modules' code tables the postings read, each row read once per
// run: histories, document types, customer and supplier names, banks.
// Customers and banks are those of one branch.
class PostingSources {
public:
    PostingSources(db::Database& company, int branch);

    std::optional<FinanceHistory> history(int code);
    // TDoc_DAux of the type; nullopt when the type is not registered.
    std::optional<QString> documentTypePosted(qint64 code);
    // Nome of the customer or supplier; nullopt when it is not registered.
    std::optional<QString> customerName(qint64 code);
    // Cod_Contab of the customer or supplier; 0 when missing.
    qint64 customerAccount(qint64 code);
    // Contabil of the bank; nullopt when the bank is not registered.
    std::optional<qint64> bankAccount(qint64 code);

private:
    struct Customer {
        QString name;
        qint64 account = 0;
    };
    std::optional<Customer> customer(qint64 code);

    db::Database& company_;
    int branch_;
    bool historiesRead_ = false;
    QHash<int, FinanceHistory> histories_;
    bool typesRead_ = false;
    QHash<qint64, QString> types_;
    QHash<qint64, std::optional<Customer>> customers_;
    bool banksRead_ = false;
    QHash<qint64, qint64> banks_;
};

}  // namespace postings
