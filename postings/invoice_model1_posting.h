#pragma once

#include "postings/invoice_posting.h"

#include <QDate>

namespace postings {

inline constexpr int invoiceModel1BatchType = 6;

// The fields of "Gera movimento caixa" (invoices, model 1).
struct InvoiceModel1Fields {
    QDate from;          // "Data Inicial"
    QDate to;            // "Data Final"
    qint64 account = 0;  // "Conta"
};

// What a run does with invoices whose lines an earlier run wrote: this
// posting keeps earlier lines, so posting them again doubles them.
enum class RepeatedInvoices {
    Ask,     // "... Gravar essas notas de novo?" (Yes/No); No leaves them out
    Refuse,  // left out, counted in the summary
    Append,  // posted again
};

// "Gera movimento caixa" (foLeMovimentoNotasFiscais): after "Confirma
// processamento", two lines per invoice of the branch entered in the range
// whose nature generates receivables (Gera_Dupl "S"), in batch yyyymmdd of
// type 6: the typed account and the customer's or supplier's own account
// (created when missing, named after it, Balancete "N"); for natures up to
// 5000 the typed account is debited, above it credited. Invoices of type 3
// and of nature 0 are left out; an unregistered nature is told ("Natureza
// nao cadastrada: ", once per nature) and listed in the summary. Documento
// is the short form and Num_Baixa 0. Each day is one unit of work.
class InvoiceModel1Posting : public InvoicePosting {
public:
    using InvoicePosting::InvoicePosting;

    // Refused (told) without the account or with a bad range; refused
    // without a message when not confirmed.
    InvoicePostingResult run(const InvoiceModel1Fields& fields, RepeatedInvoices repeated = RepeatedInvoices::Ask);
};

}  // namespace postings
