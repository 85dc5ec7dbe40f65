#pragma once

#include <QString>

namespace db {

// Whether a database is there, wherever the chosen engine keeps it (the
// file in its folder, or its schema on the server), without opening it.
bool companyDatabaseExists(const QString& companyDirectory);
bool installationDatabaseExists(const QString& homeDirectory);

// Removes such a database whole (nothing when it is not there).
void removeCompanyDatabase(const QString& companyDirectory);
void removeInstallationDatabase(const QString& homeDirectory);

}  // namespace db
