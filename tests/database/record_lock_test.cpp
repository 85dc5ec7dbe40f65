/*
 * Tests record locks, durability, waiting on a busy database, read-only errors and opening errors
 * on a temporary company. The engine may be a database file or a server, as reported by
 * testsRunOnServer. addBusiness posts one Negocio row through a Table. canEdit turns a refusal
 * with the lock message into false and leaves the cursor in edit state when the edit succeeds.
 * Several tests fork a child that opens its own session on the same company directory. The child
 * writes one byte to a pipe once it holds a lock or a transaction, and the parent blocks on
 * reading that byte before acting.
 */
#include "database/database.h"
#include "database/engine_error.h"
#include "database/query.h"
#include "database/table.h"
#include "support/temp_company.h"
#include "support/test_engine.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <QThread>

#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

using db::EngineError;
using db::Table;
using testing_support::TempCompany;

namespace {

// Filial is always 1, so tests find the row with findKey({1, code}). Posting the same code twice
// raises "Key violation.".
void addBusiness(db::Database& db, int code, const QString& name)
{
    Table t(db, "Negocio");
    t.open();
    t.insert();
    t.setValue("Filial", 1);
    t.setValue("CodNegocio", code);
    t.setValue("Descricao", name);
    t.post();
}

// On success the table stays in edit state and holds the row lock, so the caller must post or
// cancel. Any EngineError counts as a refusal, but one with a message other than the lock text
// also fails the expectation.
bool canEdit(Table& t)
{
    try {
        t.edit();
        return true;
    } catch (const EngineError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Record locked by another user."));
        return false;
    }
}

TEST(RecordLocks, AnotherSessionCannotEditARowUntilTheHolderPostsOrCancels)
{
    TempCompany company;
    addBusiness(company.db(), 1, "Varejo");
    addBusiness(company.db(), 2, "Atacado");
    auto other = company.openAnotherSession();

    Table a(company.db(), "Negocio");
    Table b(*other, "Negocio");
    a.open();
    b.open();
    ASSERT_TRUE(a.findKey({1, 1}));
    ASSERT_TRUE(b.findKey({1, 1}));

    a.edit();
    // A refused edit must leave b browsing, not half in edit state.
    EXPECT_FALSE(canEdit(b));
    EXPECT_EQ(b.state(), Table::State::Browse);

    // Another row of the same table is free.
    ASSERT_TRUE(b.findKey({1, 2}));
    EXPECT_TRUE(canEdit(b));
    b.cancel();

    a.setValue("Descricao", "Varejo SP");
    a.post();
    // b finds the row again after a's post, and its edit must read the posted description.
    ASSERT_TRUE(b.findKey({1, 1}));
    ASSERT_TRUE(canEdit(b));
    EXPECT_EQ(b.asString("Descricao"), QStringLiteral("Varejo SP")) << "edit reads the row as posted";
    b.cancel();

    // A second cursor of the same session is refused as well.
    Table a2(company.db(), "Negocio");
    a2.open();
    ASSERT_TRUE(a.findKey({1, 1}));
    // a edits the row again in the same session so that a2 can be tested against that lock.
    a.edit();
    ASSERT_TRUE(a2.findKey({1, 1}));
    EXPECT_FALSE(canEdit(a2));
    a.cancel();
    EXPECT_TRUE(canEdit(a2));
}

TEST(RecordLocks, ALockHeldByAnotherProcessVanishesWhenThatProcessDies)
{
    TempCompany company;
    addBusiness(company.db(), 1, "Varejo");

    int toParent[2];
    ASSERT_EQ(pipe(toParent), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The other workstation: its own connection, edits the row and stays.
        close(toParent[0]);
        int status = 1;
        try {
            auto session = db::Database::openCompany(company.directory());
            Table t(*session, "Negocio");
            t.open();
            // status becomes 0 only if the row was found and the edit succeeded. The parent reads
            // this as 'L' or 'E'.
            if (t.findKey({1, 1})) {
                t.edit();
                status = 0;
            }
            const char ready = status == 0 ? 'L' : 'E';
            (void)!write(toParent[1], &ready, 1);
            // pause keeps the lock held until the parent's SIGKILL. The catch stops any exception
            // from unwinding into the test framework inside the child.
            pause();
        } catch (...) {
        }
        _exit(status);
    }
    close(toParent[1]);
    char ready = 0;
    ASSERT_EQ(read(toParent[0], &ready, 1), 1);
    ASSERT_EQ(ready, 'L');

    Table t(company.db(), "Negocio");
    t.open();
    ASSERT_TRUE(t.findKey({1, 1}));
    EXPECT_FALSE(canEdit(t));

    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(toParent[0]);
    // A server lets go of a dead workstation's locks once it sees the
    // connection closed, a moment after the kill; a file's go at once.
    bool freed = canEdit(t);
    // Retrying 100 times at 50 ms waits about 5 s in all for the server to drop the dead
    // connection.
    for (int tries = 0; !freed && tries < 100; ++tries) {
        QThread::msleep(50);
        freed = canEdit(t);
    }
    EXPECT_TRUE(freed) << "the dead holder's lock must not stay";
    // The successful edit holds the lock, and cancel gives it back.
    t.cancel();
}

TEST(RecordLocks, EmptyingATableNeedsExclusiveUse)
{
    TempCompany company;
    addBusiness(company.db(), 1, "Varejo");
    auto other = company.openAnotherSession();
    // The reader stays open in the other session, which is what makes emptyTable fail as busy.
    Table reader(*other, "Negocio");
    reader.open();

    Table t(company.db(), "Negocio");
    try {
        t.emptyTable();
        FAIL() << "emptied a table another session has open";
    } catch (const EngineError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Table is busy."));
    }
    // Once the other session closes its cursor, emptying must succeed.
    reader.close();
    t.emptyTable();
    t.open();
    EXPECT_TRUE(t.isEmpty());
}

TEST(Durability, APostedRowIsOnDiskForEveryOtherSessionAtOnce)
{
    TempCompany company;
    addBusiness(company.db(), 7, "Servicos");
    auto other = company.openAnotherSession();
    // No commit or flush is called. The other session must see the row right after post.
    db::Query q(*other, "Select count(*) as N from Negocio where CodNegocio = 7");
    q.open();
    EXPECT_EQ(q.asInteger("N"), 1);
}

TEST(Durability, AUnitOfWorkIsAllOrNothing)
{
    TempCompany company;
    try {
        // The second row breaks the key, so commit is never reached. The test expects the first
        // row to be gone as well. If nothing throws, the catch is skipped and isEmpty fails
        // instead.
        db::Transaction tx(company.db());
        addBusiness(company.db(), 1, "A");
        addBusiness(company.db(), 1, "duplicada");
        tx.commit();
    } catch (const EngineError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Key violation."));
    }
    Table t(company.db(), "Negocio");
    t.open();
    EXPECT_TRUE(t.isEmpty());
}

int businessCount(db::Database& db)
{
    db::Query q(db, "Select count(*) as N from Negocio");
    q.open();
    return static_cast<int>(q.asInteger("N"));
}

TEST(BusyDatabase, AWriteWaitsWhileAnotherProcessWritesAndGoesOnWhenItCommits)
{
    if (testing_support::testsRunOnServer())
        GTEST_SKIP() << "SQLite's whole-database write lock: on the server another session's open transaction "
                        "does not hold back writes of other rows";
    TempCompany company;
    int toParent[2];
    ASSERT_EQ(pipe(toParent), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The other process: an open write transaction, committed a moment later.
        close(toParent[0]);
        int status = 1;
        try {
            auto session = db::Database::openCompany(company.directory());
            // The child holds an open write transaction for about 400 ms after signalling, then
            // commits.
            db::Transaction unit(*session);
            addBusiness(*session, 1, "Do outro processo");
            const char ready = 'T';
            (void)!write(toParent[1], &ready, 1);
            usleep(400 * 1000);
            unit.commit();
            status = 0;
        } catch (...) {
        }
        _exit(status);
    }
    close(toParent[1]);
    char ready = 0;
    ASSERT_EQ(read(toParent[0], &ready, 1), 1);
    close(toParent[0]);

    // The pauses grow from 10 ms to at most 100 ms, up to a 10 s bound. The post therefore keeps
    // retrying until the child commits, which is expected to take at least 200 ms.
    company.db().setRetryPolicy({.firstPauseMs = 10, .longestPauseMs = 100, .boundMs = 10000});
    QElapsedTimer timer;
    timer.start();
    EXPECT_NO_THROW(addBusiness(company.db(), 2, "Deste processo"));
    EXPECT_GE(timer.elapsed(), 200) << "the post did not wait for the other transaction";
    {
        db::Transaction unit(company.db());
        addBusiness(company.db(), 3, "Numa transacao");
        unit.commit();
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // 3 rows are expected: the child's code 1, and codes 2 and 3 posted here.
    EXPECT_EQ(businessCount(company.db()), 3);
}

TEST(BusyDatabase, AWriteGivesUpAtTheBoundSayingTheDatabaseIsBusy)
{
    if (testing_support::testsRunOnServer())
        GTEST_SKIP() << "SQLite's whole-database write lock: on the server another session's open transaction "
                        "does not hold back writes of other rows";
    TempCompany company;
    auto other = company.openAnotherSession();
    // The held transaction, with its uncommitted row, keeps the database locked for the whole
    // test.
    db::Transaction held(*other);
    addBusiness(*other, 1, "Pendente");
    company.db().setRetryPolicy({.firstPauseMs = 10, .longestPauseMs = 100, .boundMs = 300});
    // The 300 ms bound shows in the expected message as "0,3 s".
    const QString busy = db::engine_text::databaseBusy(company.db().filePath(), "0,3 s");

    // Both a single post and merely beginning a transaction must give up with the same busy
    // message.
    const std::function<void()> writes[] = {
        [&] { addBusiness(company.db(), 2, "Um post"); },
        [&] { db::Transaction unit(company.db()); },
    };
    for (const auto& write : writes) {
        QElapsedTimer timer;
        timer.start();
        try {
            write();
            ADD_FAILURE() << "wrote while another session held the database";
        } catch (const EngineError& e) {
            EXPECT_TRUE(e.concernsTheDatabase());
            EXPECT_EQ(e.message(), busy);
        }
        // Each write must have waited at least the 300 ms bound, yet stopped well before 3 s.
        EXPECT_GE(timer.elapsed(), 300);
        EXPECT_LT(timer.elapsed(), 3000);
    }
}

TEST(ReadOnlyDatabase, AWriteFailsForTheWholeDatabaseNamingTheFile)
{
    TempCompany company;
    // The engine's own switch that refuses writes on this connection.
    company.db().execRaw(testing_support::testsRunOnServer() ? "SET default_transaction_read_only = on"
                                                             : "PRAGMA query_only = ON");
    try {
        addBusiness(company.db(), 1, "Varejo");
        FAIL() << "wrote to a read-only database";
    } catch (const EngineError& e) {
        EXPECT_TRUE(e.concernsTheDatabase());
        EXPECT_EQ(e.message(), db::engine_text::databaseReadOnly(company.db().filePath()));
    }
}

TEST(OpeningDatabases, MissingDirectoryOrForeignFileIsReportedAndNothingIsCreated)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath("nao-existe");
    // Opening a missing directory must throw without creating it.
    EXPECT_THROW(db::Database::openCompany(missing), EngineError);
    EXPECT_FALSE(QFileInfo::exists(missing));
    if (testing_support::testsRunOnServer())
        return;  // a foreign file where the installation's database goes concerns files only

    // 4096 bytes of junk sit under the installation's database name, and openInstallation must
    // refuse them.
    QFile junk(dir.filePath("Empresa.db"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    EXPECT_THROW(db::Database::openInstallation(dir.path()), EngineError);
}

}  // namespace
