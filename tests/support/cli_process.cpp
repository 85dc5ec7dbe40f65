/*
 * Runs the contabil-cli built with the tests as a child process and collects how it ended. The
 * child gets the system environment with VELKOR_HOME removed and the given variables added. Before
 * starting, writeServerSetting is called with the home taken from --home or, failing that, from
 * the given VELKOR_HOME.
 */
#include "support/cli_process.h"

#include "support/test_engine.h"

#include <QProcess>

namespace testing_support {

CliRun runCli(const QStringList& arguments, const QProcessEnvironment& environment)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // It is removed before the insert, so a VELKOR_HOME passed in `environment` still reaches the
    // child.
    env.remove(QStringLiteral("VELKOR_HOME"));
    env.insert(environment);
    process.setProcessEnvironment(env);
    // The home it works on reaches the server as an office's does.
    const qsizetype home = arguments.indexOf(QStringLiteral("--home"));
    if (home >= 0 && home + 1 < arguments.size())
        writeServerSetting(arguments[home + 1]);
    else if (environment.contains(QStringLiteral("VELKOR_HOME")))
        writeServerSetting(environment.value(QStringLiteral("VELKOR_HOME")));
    process.start(QStringLiteral(CONTABIL_CLI_PATH), arguments);
    // After 120 s without finishing, the default CliRun comes back: exit code -1 and empty output.
    if (!process.waitForFinished(120000))
        return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

}  // namespace testing_support
