#pragma once

#include "postings/invoice_posting.h"

#include <QDate>

namespace postings {

inline constexpr int serviceOrderBatchType = 2;
inline const QString serviceOrderMark = QStringLiteral("OO");

// The fields of "Le Notas de Ordens de Serviço" (invoices, model 3); 0 is
// an empty box.
struct ServiceOrderFields {
    QDate from;             // "Data Inicial"
    QDate to;               // "Data Final"
    qint64 labourCash = 0;  // "Mão-de-Obra À Vista"
    qint64 labourTerm = 0;  // its "A Prazo"
    qint64 partsCash = 0;   // "Revenda (5102) À Vista"
    qint64 partsTerm = 0;   // its "A Prazo"
};

// The accounts of service orders whose last receivable is not of document
// type 1, and their business.
inline constexpr qint64 otherKindLabourCash = 72;
inline constexpr qint64 otherKindLabourTerm = 73;
inline constexpr qint64 otherKindPartsCash = 74;
inline constexpr qint64 otherKindPartsTerm = 75;
inline constexpr qint64 otherKindBusiness = 88;

// "Le Notas de Ordens de Serviço" (foLeNotasOrdemServico): for each service
// order invoice of the branch (Tipo_Nota 3, Est_Hist 75, customer other
// than 30000) entered in the range, the parts (the sum of its items'
// Bo_Icms) and the labour (its receivables' total less the parts), each
// when above zero, as two lines in batch yyyymmdd of type 2, Marcacao "OO",
// long document: credit on the account, debit on the customer's own
// account. Term when a receivable falls due after its entry date. When the
// last receivable has document type 1 the boxes give the accounts and the
// business is 1; otherwise accounts 72 to 75 and business 88.
//
// The lines of type 2 marked "OO" of the range are replaced: each day's
// are deleted in the unit that writes the day again.
class ServiceOrderPosting : public InvoicePosting {
public:
    using InvoicePosting::InvoicePosting;

    // Refused (told, nothing written) with a bad range or a box whose
    // account the branch does not have.
    InvoicePostingResult run(const ServiceOrderFields& fields);
};

}  // namespace postings
