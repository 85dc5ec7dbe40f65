/*
 * Gives each test a company database in a temporary folder, opened when the fixture is built. The
 * destructor reads the storage location, closes the session with reset and only then lets
 * removeServerDatabase drop it. openAnotherSession opens a further session on the same folder.
 */
#include "support/temp_company.h"

#include "support/test_engine.h"

namespace testing_support {

TempCompany::TempCompany() : db_(db::Database::openCompany(dir_.path())) {}

TempCompany::~TempCompany()
{
    const QString location = db_->filePath();
    db_.reset();
    removeServerDatabase(location);
}

std::unique_ptr<db::Database> TempCompany::openAnotherSession() const
{
    return db::Database::openCompany(dir_.path());
}

}  // namespace testing_support
