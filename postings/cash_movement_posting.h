#pragma once

#include "postings/invoice_posting.h"

#include <QDate>

namespace postings {

// The batch type and origin tag of the cash movement batches.
inline constexpr int cashMovementBatchType = 5;
inline const QString cashMovementOrigin = QStringLiteral("S");

// The fields of "Grava movimento caixa".
struct CashMovementFields {
    QDate from;          // "Data inicial"
    QDate to;            // "Data final"
    qint64 account = 0;  // "Conta": the cash account
};

// The window's starting dates: the first day of today's month, and the day
// before the first of the month that holds the date 35 days ahead.
std::pair<QDate, QDate> cashMovementDefaultDates(const QDate& today);

// "Grava movimento caixa" (foGravaMovimentoCaixa): one line per invoice of
// the branch entered in the date range on the chosen cash account, in
// batch yyyymmdd of type 5 (origin "S"), credit for an entry nature (its
// code written as text sorts before "500") and debit otherwise. Invoices of
// type 3, of nature 0 and of natures kept out of the cash book are left
// out; an unregistered nature is told ("Natureza não cadastrada: ", once
// per nature) and its invoices listed in the summary. An invoice's earlier
// cash lines are replaced, so a second run gives the same lines. Each day
// is one unit of work.
class CashMovementPosting : public InvoicePosting {
public:
    using InvoicePosting::InvoicePosting;

    // Refused (told, nothing written) without a cash account of the branch
    // or with a range that ends before it starts.
    InvoicePostingResult run(const CashMovementFields& fields);
};

}  // namespace postings
