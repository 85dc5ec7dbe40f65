#pragma once

#include <QString>

namespace testing_support {

// The engine switch of the test suite: CONTABIL_TEST_ENGINE=postgres makes
// every database the fixtures create live on the server libpq's environment
// names (a schema per company or installation); unset, SQLite files. The
// choice is made when the test program starts.
QString testEngine();
bool testsRunOnServer();
// Drops what a fixture's database left on the server; nothing for files,
// which go with their temporary folder.
void removeServerDatabase(const QString& location);

}  // namespace testing_support
