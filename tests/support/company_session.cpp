/*
 * Points each fixture's session at its own connection: CompanySession uses its TempCompany's
 * database and the given branch, while OtherWorkstation uses a second session opened on the same
 * company and keeps the rest of the copied session.
 */
#include "support/company_session.h"

namespace testing_support {

CompanySession::CompanySession(int branch)
{
    session.company = &company.db();
    session.branchCode = branch;
}

OtherWorkstation::OtherWorkstation(const TempCompany& company, const session::SessionContext& like)
    : database(company.openAnotherSession()), session(like)
{
    session.company = database.get();
}

}  // namespace testing_support
