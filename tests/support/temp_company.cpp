#include "support/temp_company.h"

namespace testing_support {

TempCompany::TempCompany() : db_(db::Database::openCompany(dir_.path())) {}

std::unique_ptr<db::Database> TempCompany::openAnotherSession() const
{
    return db::Database::openCompany(dir_.path());
}

}  // namespace testing_support
