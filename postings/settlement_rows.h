#pragma once

#include "common/money.h"

#include <QDate>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace db {
class Database;
class Query;
}  // namespace db

namespace postings {

// A settlement of the receivables module (Baixadpl) with what the postings
// read of its document (Duplicat).
struct SettlementRow {
    qint64 customer = 0;  // Cod_Clifor
    QString number;       // Duplicata
    QDate entered;        // Data_Ent of the document
    QDate paid;           // Data_Pag
    QDate accounted;      // Data_Con
    Money amount;         // Valor
    int history = 0;      // Cod_Histo
    qint64 bank = 0;      // Cod_Banco
    // Of the document:
    QDate due;
    QString dueKind;
    qint64 contracting = 0;
    qint64 type = 0;

    // Read by the postings only from this many days before its accounting
    // day on, by its payment date.
    static constexpr int paymentWindowDays = 30;
    bool paidWithinWindow() const { return paid.isValid() && paid >= accounted.addDays(-paymentWindowDays); }
    // "Baixa da duplicata N (cliente/fornecedor C, dd/mm/yyyy)"
    QString sourceText() const;
};

// The settlements of a side ("0"/"1") of the branch whose accounting date
// lies in a range, optionally of one history only.
struct SettlementSelection {
    int branch = 0;
    QString side;
    QDate from;
    QDate to;
    std::optional<int> history;
};

// Those of them whose document is not registered, in accounting date order.
QList<SettlementRow> settlementsWithoutDocument(db::Database& company, const SettlementSelection& selection);

// Those with their document, read day after day in accounting date order
// and, within a day, in payment date order.
class SettlementDays {
public:
    SettlementDays(db::Database& company, const SettlementSelection& selection);
    ~SettlementDays();
    // The settlements accounted on `day`; days must be asked in increasing order.
    QList<SettlementRow> take(const QDate& day);

private:
    std::unique_ptr<db::Query> query_;
};

}  // namespace postings
