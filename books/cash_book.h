#pragma once

#include "common/money.h"
#include "reporting/listing_page.h"

#include <QString>

namespace reporting {
class ReportPrinter;
}

namespace books {

// The fields of "Livro Caixa".
struct CashBookParameters {
    QString fromDate;      // "Data Inicial", typed "dd/mm/yyyy"
    QString toDate;        // "Data Final"
    qint64 account = 0;    // "Conta"; 0: every account
    Money openingBalance;  // "Saldo Anterior"
    int firstPage = 1;     // "Pagina Inicial"
    qint64 business = 0;   // "Negocio"; 0: every business
};

// "LIVRO CAIXA": the entry lines of the account (or of every account) in the
// period, by date, each with its history, its amount in the inflow (debit)
// or outflow (credit) column and the running balance from the opening
// balance, 130 columns with a header of its own; a line without amount
// carries history only, its amount given by the next line with one. The
// totals line counts the opening balance as inflow; a run with nothing to
// total prints "*** SEM MOVIMENTO ***".
class CashBook {
public:
    explicit CashBook(reporting::ReportPrinter& printer);

    // Checks the dates, asks for the print type and "Confirma Emissao"
    // (No: nothing printed, outcome.printed false), and prints. Throws the
    // conversion error of a date, or db::EngineError; a failed run drops its
    // output.
    reporting::ListingOutcome run(const CashBookParameters& parameters);

private:
    reporting::ReportPrinter& printer_;
};

}  // namespace books
