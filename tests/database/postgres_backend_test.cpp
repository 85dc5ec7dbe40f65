/*
 * Runs the database layer against a PostgreSQL server. Each fixture run saves the chosen engine,
 * switches to postgres, opens a company in a temporary directory and creates an Itens table with a
 * non-key two-field index. Teardown removes that company's storage and restores the saved choice.
 * The tests cover blank-first ordering and key lookup, key violations that leave the stored row
 * alone, local SQL on the server, queries nested inside another query's loop, refusal of
 * statements under restricted access, and a row lock freed when its holder's process is killed.
 */
#include "database/database.h"
#include "database/engine_choice.h"
#include "database/engine_error.h"
#include "database/query.h"
#include "database/table.h"

#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

using db::Database;
using db::EngineError;
using db::Table;

namespace {

// Runs against the server libpq's environment names (PGHOST...); skipped
// without one. Each test gets a company schema of its own, dropped after.
class PostgresBackendTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The skip comes before the engine is switched and before company_ is set, so TearDown,
        // which still runs after a skip, returns early with nothing to restore.
        if (qEnvironmentVariableIsEmpty("PGHOST") && qEnvironmentVariableIsEmpty("PGSERVICE"))
            GTEST_SKIP() << "no PostgreSQL server configured (PGHOST or PGSERVICE)";
        // The choice is saved so that later tests in the same process are not left on the postgres
        // engine.
        previous_ = db::chosenEngine();
        db::chooseEngine(QStringLiteral("postgres"));
        company_ = Database::openCompany(dir_.path());
        db::TableDef d;
        d.name = QStringLiteral("Itens");
        d.fields = {db::longInt("Codigo"), db::alpha("Nome", 10), db::number("Valor"), db::date("Data"),
                    db::logical("Ativo")};
        d.primaryKey = {"Codigo"};
        // The index name, spaces and slash included, is the one the first test passes to
        // setIndexName.
        d.indexes = {{QStringLiteral("Por nome / data"), {"Nome", "Data"}, false}};
        company_->createTable(d);
    }
    void TearDown() override
    {
        if (!company_)
            return;
        // The location is read before reset because company_ is empty afterwards. The storage is
        // then removed through a newly made backend, not through the released Database.
        const QString location = company_->filePath();
        company_.reset();
        db::makeEngineBackend(QStringLiteral("postgres"))->removeStorage(location, false);
        db::chooseEngine(previous_);
    }
    void insert(int codigo, const QString& nome, double valor, const QVariant& data)
    {
        // The table is opened as "Itens.DB" here, while the tests also use "Itens". Both names
        // must reach the same table.
        Table t(*company_, QStringLiteral("Itens.DB"));
        t.open();
        t.insert();
        t.setValue("Codigo", codigo);
        t.setValue("Nome", nome);
        t.setValue("Valor", valor);
        t.setValue("Data", data);
        t.post();
    }

    QTemporaryDir dir_;
    QString previous_;
    std::unique_ptr<Database> company_;
};

TEST_F(PostgresBackendTest, CursorOrdersBlanksFirstAndFindsKeys)
{
    insert(3, QStringLiteral("Cação"), 1.25, QDate(2005, 2, 1));
    // QString() and QVariant() leave Nome and Data blank. This row must come first under the
    // name/date index.
    insert(1, QString(), 0.1, QVariant());
    insert(2, QStringLiteral("Abacate"), 1234567.8912, QDate(2004, 12, 31));
    Table t(*company_, QStringLiteral("Itens"));
    t.setIndexName(QStringLiteral("Por nome / data"));
    t.open();
    QStringList names;
    for (t.first(); !t.eof(); t.next())
        names << t.value("Nome").toString();
    EXPECT_EQ(names, (QStringList{"", "Abacate", "Cação"}));
    // Switching to the Codigo index lets findKey({2}) find the row by its key. The 1234567.8912
    // value must come back as the same double.
    t.setIndexFieldNames(QStringLiteral("Codigo"));
    ASSERT_TRUE(t.findKey({2}));
    EXPECT_DOUBLE_EQ(t.value("Valor").toDouble(), 1234567.8912);
    EXPECT_EQ(t.value("Data").toDate(), QDate(2004, 12, 31));
}

TEST_F(PostgresBackendTest, DuplicateKeyIsAKeyViolationAndLeavesTheRow)
{
    insert(1, QStringLiteral("Um"), 1, QDate(2005, 1, 1));
    try {
        // The second post reuses Codigo 1. The test expects an EngineError with exactly the
        // key-violation text, not some other failure.
        insert(1, QStringLiteral("Outro"), 2, QDate(2005, 1, 1));
        FAIL() << "duplicate accepted";
    } catch (const EngineError& e) {
        EXPECT_EQ(e.message(), db::engine_text::keyViolation);
    }
    // The stored row must still carry the first name, "Um".
    db::Query q(*company_, QStringLiteral("Select Nome from Itens.DB where Codigo = 1"));
    q.open();
    EXPECT_EQ(q.value("Nome").toString(), "Um");
}

TEST_F(PostgresBackendTest, LocalSqlUpperOfAccentsDateLiteralsAndBlankTests)
{
    insert(1, QStringLiteral("ação"), 10, QDate(2005, 2, 1));
    insert(2, QString(), 20, QVariant());
    // The quoted table name and the dd.mm.yyyy literal, which is 1 Feb 2005, must work on the
    // server. Row 1 passes on its date and row 2 through "is null". MONEY_UNITS of 10 is expected
    // to give 100000.
    db::Query q(*company_, QStringLiteral("Select Codigo, UPPER(Nome) as N, MONEY_UNITS(Valor) as U from "
                                          "\"Itens.DB\" where Data >= '01.02.2005' or Data is null"));
    q.open();
    EXPECT_EQ(q.asInteger("Codigo"), 1);
    EXPECT_EQ(q.value("N").toString(), QStringLiteral("AÇÃO"));
    EXPECT_EQ(q.asInteger("U"), 100000);
    q.next();
    EXPECT_EQ(q.asInteger("Codigo"), 2);
    db::Query blanks(*company_,
                     QStringLiteral("Select count(*) as C from Itens where Nome is null and Codigo is not null"));
    blanks.open();
    EXPECT_EQ(blanks.asInteger("C"), 1);
}

// A query read while others run inside its loop, as the program's code
// often does, still gives every row.
TEST_F(PostgresBackendTest, AQueryReadWhileOthersRunGivesEveryRow)
{
    for (int i = 1; i <= 3; ++i)
        insert(i, QStringLiteral("N%1").arg(i), i, QDate(2005, 1, i));
    db::Query outer(*company_, QStringLiteral("Select Codigo from Itens order by Codigo"));
    QList<qint64> seen;
    for (outer.open(); !outer.eof(); outer.next()) {
        seen << outer.asInteger("Codigo");
        // The inner query runs on the same Database while outer is still open. Each count must
        // equal the key just read, for example 2 rows with Codigo <= 2.
        db::Query inner(*company_, QStringLiteral("Select count(*) as n from Itens where Codigo <= :c"));
        inner.bind("c", seen.last());
        inner.open();
        EXPECT_EQ(inner.asInteger("n"), seen.last());
    }
    EXPECT_EQ(seen, (QList<qint64>{1, 2, 3}));
}

TEST_F(PostgresBackendTest, TypedStatementsAreRefusedBeforeTheyRun)
{
    insert(1, QStringLiteral("Um"), 1, QDate(2005, 1, 1));
    // Each statement gets this access before exec, and exec must throw for all three.
    const db::StatementAccess readOnly{false, false, false};
    for (const QString& text : {QStringLiteral("Update Itens set Nome = 'X'"),
                                QStringLiteral("Select pg_read_file('/etc/passwd') from Itens"),
                                QStringLiteral("Select * from pg_catalog.pg_user")}) {
        db::Query q(*company_, text);
        q.setAccess(readOnly);
        EXPECT_THROW(q.exec(), EngineError) << text.toStdString();
    }
    // The name still reading "Um" shows that the refused Update never ran.
    db::Query q(*company_, QStringLiteral("Select Nome from Itens"));
    q.open();
    EXPECT_EQ(q.value("Nome").toString(), "Um");
}

// A workstation that dies holding a row's lock gives it back at once.
TEST_F(PostgresBackendTest, RowLockOfAKilledWorkstationIsFreed)
{
    insert(1, QStringLiteral("Um"), 1, QDate(2005, 1, 1));
    // The row lock is identified by table id and key, so both processes must use the same id.
    const qint64 table = company_->tableId(QStringLiteral("Itens"));
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child opens its own session on the same company, takes the lock, reports 'y' or 'n'
    // through the pipe and waits until it is killed. _exit keeps the child from running the test
    // framework's exit handlers.
    if (child == 0) {
        auto session = Database::openCompany(dir_.path());
        const char ok = session->tryLockRow(table, 1) ? 'y' : 'n';
        (void)!write(ready[1], &ok, 1);
        pause();
        _exit(0);
    }
    char ok = 0;
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, 'y');
    // While the child lives, this session's attempt must fail.
    EXPECT_FALSE(company_->tryLockRow(table, 1));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    // The server frees the lock once it sees the connection gone, a moment after the kill. The
    // loop therefore polls every 20 ms for up to 1 s.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    bool got = false;
    while (!got && std::chrono::steady_clock::now() < until) {
        got = company_->tryLockRow(table, 1);
        if (!got)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_TRUE(got);
}

}  // namespace
