#pragma once

#include "common/money.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace db {
class Database;
class Query;
class Table;
}  // namespace db

// The invoicing module's records that the invoice postings read: invoice
// headers (Notas), their natures (Natuoper), the receivables and payables
// they generated (Duplicat) and the customers and suppliers (Clifor).
namespace postings {

struct Invoice {
    int branch = 0;            // Filial
    qint64 number = 0;         // Num_Nota
    int type = 0;              // Tipo_Nota
    qint64 customer = 0;       // Cod_Clifor
    QDate entry;               // Dt_Entrada
    qint64 nature = 0;         // Nat_Oper
    QString natureComplement;  // ComplNatOp
    Money amount;              // Vlr_Nota
    QString series;            // SERIE
    bool cancelled = false;    // Anulada
    QString system;            // Sistema: "F" for a supplier invoice
    int historyState = 0;      // Est_Hist
};

// Reads every row of an open query over Notas (SELECT *).
QList<Invoice> readInvoices(db::Query& query);

// The batch number of the lines of a day: "yyyymmdd" read as a number.
qint64 dayBatchNumber(const QDate& day);

// Documento of the invoice's lines: the short form is Num_Nota as six
// digits, "*" and Tipo_Nota; the long form adds "*" and Dt_Entrada as
// "yyyymmdd".
QString shortDocument(const Invoice& invoice);
QString longDocument(const Invoice& invoice);

// "NF 001234*1 de 10/01/2025, cliente 345": how a summary names an invoice.
QString invoiceLabel(const Invoice& invoice);

// The natures of the run, read once each. nullopt when not registered.
struct Nature {
    QString generatesReceivables;  // Gera_Dupl
    QString cashBook;              // LivroCaixa
};
class NatureBook {
public:
    explicit NatureBook(db::Database& database);
    ~NatureBook();
    std::optional<Nature> find(qint64 code, const QString& complement);

private:
    db::Database& database_;
    std::unique_ptr<db::Table> table_;
    QHash<QString, std::optional<Nature>> known_;
};

// The names of the branch's customers and suppliers, read once each.
// nullopt when the code is not registered.
class PartyNames {
public:
    PartyNames(db::Database& database, int branch) : database_(database), branch_(branch) {}
    std::optional<QString> find(qint64 code);

private:
    db::Database& database_;
    int branch_;
    QHash<qint64, std::optional<QString>> known_;
};

// A receivable ("0") or payable ("1") of an invoice, in key order.
struct Instalment {
    QDate entry;              // Data_Ent
    QDate due;                // Data_Ven
    QString kind;             // Tipo_Vcto: "A" cash, "P" term
    Money value;              // Valor
    qint64 documentType = 0;  // TDoc_Cod
};
// The receivables and payables of a run's invoices, read at once (those of
// the branch whose Nota lies between the invoices' lowest and highest
// numbers) and handed out by invoice, in key order.
class InstalmentBook {
public:
    InstalmentBook(db::Database& database, int branch, const QList<Invoice>& invoices);
    QList<Instalment> find(const Invoice& invoice, const QString& system) const;

private:
    QHash<QString, QList<Instalment>> byInvoice_;
};

}  // namespace postings
