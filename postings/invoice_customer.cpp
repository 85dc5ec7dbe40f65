/*
 * Checks whether an invoice's customer or supplier side can be posted and returns the name for its
 * history, creating the party's account from the registered name when it is missing.
 */
#include "postings/invoice_customer.h"

#include "postings/invoice_posting_run.h"

namespace postings {

std::optional<QString> InvoiceCustomers::prepare(InvoicePostingRun& run, const Invoice& invoice,
                                                 const QString& classification)
{
    if (invoice.customer <= 0) {
        run.skip(invoice, QStringLiteral("nota sem cliente/fornecedor"));
        return std::nullopt;
    }
    const auto name = names_.find(invoice.customer);
    // An existing account is enough on its own, so an unregistered customer with an account gets
    // an empty name instead of being skipped.
    if (run.accountExists(invoice.customer))
        return name.value_or(QString());
    if (!name) {
        run.skip(invoice, QStringLiteral("cliente/fornecedor %1 não cadastrado e sem conta").arg(invoice.customer));
        return std::nullopt;
    }
    run.ensureAccount(invoice.customer, *name, classification);
    return name;
}

}  // namespace postings
