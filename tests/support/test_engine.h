#pragma once

#include <QString>

namespace testing_support {

// The engine switch of the test suite: CONTABIL_TEST_ENGINE=postgres makes
// every database the fixtures create live on the server libpq's environment
// names (PGHOST...); unset, SQLite files. The choice is made when the test
// program starts.
//
// On the server each test process works in a database of its own, so that
// processes run side by side never meet: one of a pool on the server
// (contabil_teste_1, _2...), held by one process at a time through a lock of
// a connection kept open for the process's life. The server frees the lock
// when the process ends, even when it is killed; the next holder finds the
// database swept of what the last one left. PGDATABASE names it for the
// programs the tests start.
QString testEngine();
bool testsRunOnServer();
// This process's database on the server; empty for files.
QString testServerDatabase();
// Drops what a fixture's database left on the server; nothing for files,
// which go with their temporary folder.
void removeServerDatabase(const QString& location);
// Points an installation's programs at this process's server database as an
// office would, with [Servidor] in the home's contabil.ini; nothing for files
// or for a home folder that does not exist.
void writeServerSetting(const QString& home);

}  // namespace testing_support
