// One copy of the program per desktop session: in one process through two
// guards, and with two runs of the built program.

#include "session/windows/single_instance.h"
#include "support/sign_on_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

using testing_support::addRow;

// Polls the condition, letting the event loop run for up to 20 ms and then sleeping 10 ms each
// round. It gives false once timeoutMs has passed without the condition holding. Processing events
// is what lets the first guard receive the second guard's notice within one process.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 10000)
{
    QElapsedTimer elapsed;
    elapsed.start();
    while (!condition()) {
        if (elapsed.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
    return true;
}

// Within one runtime directory, the first guard for a name becomes primary. A second guard for the
// same name cannot, and its notice makes the first emit raiseRequested once. A guard for another
// name becomes primary as well.
TEST(SingleInstanceTest, SecondGuardAsksTheFirstToComeForward)
{
    QTemporaryDir runtime;
    session::SingleInstance first(QStringLiteral("test"), runtime.path());
    ASSERT_TRUE(first.tryBecomePrimary());
    int raised = 0;
    QObject::connect(&first, &session::SingleInstance::raiseRequested, [&] { ++raised; });

    session::SingleInstance second(QStringLiteral("test"), runtime.path());
    EXPECT_FALSE(second.tryBecomePrimary());
    EXPECT_TRUE(second.notifyPrimary());
    EXPECT_TRUE(waitUntil([&] { return raised == 1; }));

    // Another desktop session is not a second copy.
    session::SingleInstance elsewhere(QStringLiteral("other"), runtime.path());
    EXPECT_TRUE(elsewhere.tryBecomePrimary());
}

// The built desktop program, beside the test programs' folder.
QString programPath()
{
    // The test programs sit one folder below the built desktop program.
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../contabil"));
}

class ProgramRunTest : public ::testing::Test {
protected:
    // Fails early when the program is missing. Otherwise it creates company ALFA with branch 1
    // MATRIZ, so a run started with code 001 finds a company and a branch.
    void SetUp() override
    {
        if (!QFileInfo(programPath()).isExecutable())
            FAIL() << "build the target contabil first: " << programPath().toStdString();
        home.addCompany(1, QStringLiteral("ALFA"), QStringLiteral("ALFA"));
        auto company = home.openCompany(QStringLiteral("ALFA"));
        addRow(*company, "Filial", {{"Filial", 1}, {"Nome", "MATRIZ"}});
    }
    void TearDown() override
    {
        for (QProcess* process : {&first, &second}) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(5000);
            }
        }
    }

    // Runs the program offscreen with its runtime directory inside the test's temporary one. The
    // display and session variables are removed, which makes both runs use the same default
    // session. The arguments pass the test home and code 001.
    void start(QProcess& process)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.remove(QStringLiteral("XDG_SESSION_ID"));
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(programPath(),
                      {QStringLiteral("--home"), home.path(), QStringLiteral("Os_Exec"), QStringLiteral("001")});
        ASSERT_TRUE(process.waitForStarted(5000));
    }
    // The first run counts as started once the default session's socket file exists in the runtime
    // directory.
    bool listening() const { return QFileInfo::exists(QDir(runtime.path()).filePath("contabil-default.socket")); }

    QTemporaryDir runtime;
    testing_support::TempHome home;
    QProcess first;
    QProcess second;
};

// The second run must end normally with code 0 within 10 s. After a short pause, the first must
// still be running; if not, its output is printed.
TEST_F(ProgramRunTest, SecondStartEndsAtOnceWhileTheFirstKeepsRunning)
{
    start(first);
    ASSERT_TRUE(waitUntil([&] { return listening(); }));

    start(second);
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);

    QThread::msleep(300);
    EXPECT_EQ(first.state(), QProcess::Running) << first.readAll().toStdString();
}

// After the first copy is killed, the second must still be running 1.5 s later. So a lock left by
// a copy that died does not count as a live copy.
TEST_F(ProgramRunTest, LockOfACopyThatDiedIsTakenOver)
{
    start(first);
    ASSERT_TRUE(waitUntil([&] { return listening(); }));
    first.kill();
    ASSERT_TRUE(first.waitForFinished(5000));

    start(second);
    EXPECT_FALSE(second.waitForFinished(1500)) << second.readAll().toStdString();
    EXPECT_EQ(second.state(), QProcess::Running);
}

}  // namespace
