#pragma once

#include "postings/invoice_model2_accounts.h"
#include "postings/invoice_posting.h"

#include <QDate>

#include <array>

namespace postings {

inline constexpr int invoiceModel2BatchType = 2;
inline const QString invoiceModel2Mark = QStringLiteral("XX");

// The fields of "Le Movimento de Notas Fiscais de Saida" (model 2).
struct InvoiceModel2Fields {
    QDate from;                                  // "Data Inicial"
    QDate to;                                    // "Data Final"
    std::array<qint64, model2BoxCount> boxes{};  // by Model2Box; 0 is an empty box
    QString classification;                      // "Classificação": 15 digits, or empty
    qint64 businessTypes12 = 0;                  // "Cod. Negócio Nf Tipo 1 e 2"; 0 is no choice
    qint64 businessTypes38 = 0;                  // "Cod. Negócio Nf Tipo 3 e 8"; 0 is no choice

    qint64& box(Model2Box b) { return boxes[static_cast<size_t>(b)]; }
    qint64 box(Model2Box b) const { return boxes[static_cast<size_t>(b)]; }
};

// "Le Movimento de Notas Fiscais de Saida" (foLeMovNFSaidas): two lines per
// invoice of the branch entered in the range, in batch yyyymmdd of type 2,
// Marcacao "XX", long document, on the account of the box its nature and
// its cash or term sale choose (model2_accounts) against the customer's or
// supplier's own account (created when missing, with the classification).
// Sales are credited on the box and debited on the customer; entries the
// other way round. Left out: customer 30000 (with branch variant 150, from
// 01/05/2008 on, 30000, 30002 and 30003), fiscal coupons (SERIE "CUP") and
// cancelled invoices; an empty box posts nothing.
//
// The earlier lines are replaced: the lines of type 2 marked "XX" of the
// range (from 01/05/2008 on with variant 150; of the chosen businesses when
// one is chosen) are deleted, and so are each invoice's own earlier lines.
// Each day, its deletes and its lines, is one unit of work.
class InvoiceModel2Posting : public InvoicePosting {
public:
    using InvoicePosting::InvoicePosting;

    // Refused (told, nothing written) with a bad range, a box whose account
    // the branch does not have or a classification that is not 15 digits.
    InvoicePostingResult run(const InvoiceModel2Fields& fields);
};

}  // namespace postings
