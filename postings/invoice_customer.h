#pragma once

#include "postings/invoice_records.h"

#include <QString>

#include <optional>

namespace db {
class Database;
}

namespace postings {

class InvoicePostingRun;

// The customer or supplier side of a two-line invoice posting: its name
// for the history and its own account (reduced code = Cod_Clifor).
class InvoiceCustomers {
public:
    InvoiceCustomers(db::Database& database, int branch) : names_(database, branch) {}

    // The name to write, with the account ready: created when missing,
    // named after the customer or supplier, Balancete "N" and the levels of
    // `classification` when given. nullopt when the invoice cannot be
    // posted (it is listed in the run's summary): it has no customer, or
    // its account is missing and the customer is not registered either.
    std::optional<QString> prepare(InvoicePostingRun& run, const Invoice& invoice, const QString& classification = {});

private:
    PartyNames names_;
};

}  // namespace postings
