/*
 * Holds the session, Ui port, date and progress observer, and hands them to each new
 * InvoicePostingRun over the session's company and branch.
 */
#include "postings/invoice_posting.h"

#include "session/session_context.h"

namespace postings {

InvoicePosting::InvoicePosting(session::SessionContext& session, Ui& ui, QDate today)
    : session_(session), ui_(ui), today_(today)
{
}

InvoicePostingRun InvoicePosting::startRun()
{
    return InvoicePostingRun(*session_.company, session_.branchCode, today_, ui_, observer_);
}

}  // namespace postings
