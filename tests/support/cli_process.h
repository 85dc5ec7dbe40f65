#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace testing_support {

// How a run of contabil-cli ended.
struct CliRun {
    int exitCode = -1;  // -1 when it crashed or did not finish
    QString out;
    QString err;
};

// Runs contabil-cli (the one built with the tests) with the arguments and
// waits for it, two minutes at most. VELKOR_HOME of the test's environment
// is not passed on; the variables of `environment` are added.
CliRun runCli(const QStringList& arguments, const QProcessEnvironment& environment = {});

}  // namespace testing_support
