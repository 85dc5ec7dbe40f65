// The server killed in the middle of a balance update and started again:
// every month is whole, as it was or as the update makes it, and the
// update run again finishes the work. The test runs a throwaway server of
// its own (scripts/pg-cluster.sh into a temporary folder); skipped when the
// server's programs are not installed.

#include "balances/balance_update.h"
#include "common/month.h"
#include "database/database_on_engine.h"
#include "database/query.h"
#include "database/row_lock_set.h"
#include "session/program_settings.h"
#include "session/session_context.h"
#include "support/scripted_ui.h"
#include "support/sign_on_fixture.h"
#include "support/temp_company.h"
#include "support/test_engine.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <map>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The script's path is built from the test data directory macro.
const QString clusterScript = QStringLiteral(CONTABIL_TEST_DATA_DIR "/../scripts/pg-cluster.sh");

// Looks through /usr/lib/postgresql/<version>/bin and returns the first folder that holds pg_ctl.
// An empty result makes the reliability test skip.
QString serverPrograms()
{
    const QStringList versions =
        QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& version : versions)
        if (QFile::exists(QStringLiteral("/usr/lib/postgresql/%1/bin/pg_ctl").arg(version)))
            return QStringLiteral("/usr/lib/postgresql/%1/bin").arg(version);
    return {};
}

// A server in a temporary folder, pointed at by libpq's environment while
// it lives (the environment before is given back at the end).
class ThrowawayServer {
public:
    ThrowawayServer()
    {
        // A variable that was unset is saved as a null array, so the destructor unsets it again
        // instead of setting it to an empty value.
        for (const char* name : names)
            saved_.emplace_back(name, qgetenv(name));
        // Unset so that no service entry supplies connection settings in place of the ones the
        // script exports.
        qunsetenv("PGSERVICE");
        start();
    }
    ~ThrowawayServer()
    {
        // The server is stopped before the environment is restored.
        quietly(QStringLiteral("bash"), {clusterScript, QStringLiteral("stop"), folder_.path()});
        for (const auto& [name, value] : saved_)
            value.isNull() ? qunsetenv(name) : qputenv(name, value);
    }
    bool started() const { return started_; }

    // Also called again after killImmediately to restart the server on the same data folder.
    // started_ is true only if the script exits with 0 within 120 s; the exported pairs are
    // applied whether or not it did.
    void start()
    {
        QProcess script;
        script.start(QStringLiteral("bash"), {clusterScript, QStringLiteral("start"), folder_.path()});
        started_ = script.waitForFinished(120000) && script.exitCode() == 0;
        // "export PGHOST=... PGPORT=... PGUSER=... PGDATABASE=..."
        static const QRegularExpression pair(QStringLiteral("(PG[A-Z]+)=(\\S+)"));
        // Each PGNAME=value pair found in the script's output goes into the environment; a value
        // runs up to the next whitespace.
        for (auto it = pair.globalMatch(QString::fromUtf8(script.readAllStandardOutput())); it.hasNext();) {
            const auto m = it.next();
            qputenv(m.captured(1).toLatin1().constData(), m.captured(2).toUtf8());
        }
    }
    // Ends the server at once, as a power cut would: no checkpoint, clients cut off.
    void killImmediately()
    {
        const QString pgCtl = serverPrograms() + QStringLiteral("/pg_ctl");
        const QStringList stop{pgCtl,
                               QStringLiteral("-D"),
                               folder_.path() + QStringLiteral("/data"),
                               QStringLiteral("-m"),
                               QStringLiteral("immediate"),
                               QStringLiteral("-w"),
                               QStringLiteral("stop")};
        // As root, pg_ctl is run as the postgres user through runuser; otherwise it is run
        // directly.
        if (getuid() == 0)
            quietly(QStringLiteral("runuser"),
                    QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--")} + stop);
        else
            quietly(stop.first(), stop.mid(1));
    }

private:
    // Output and exit status are ignored; waits up to 120 s.
    static void quietly(const QString& program, const QStringList& arguments)
    {
        QProcess p;
        p.start(program, arguments);
        p.waitForFinished(120000);
    }

    // PGSERVICE is listed so that its earlier value comes back at the end, even though the
    // constructor unsets it.
    static constexpr const char* names[] = {"PGHOST", "PGPORT", "PGUSER", "PGDATABASE", "PGSERVICE"};
    QTemporaryDir folder_;
    std::vector<std::pair<const char*, QByteArray>> saved_;
    bool started_ = false;
};

using Month = std::map<std::pair<qint64, qint64>, std::pair<double, double>>;  // (account, business) -> sums

// Groups Slcon rows by Ano_Mes, then by (Cod_Reduz, CodNegocio). If two rows share a key, the last
// one read wins.
std::map<QString, Month> balances(db::Database& company)
{
    db::Query q(company, QStringLiteral("Select Ano_Mes, Cod_Reduz, CodNegocio, Sld_DebVlr, Sld_CreVlr from Slcon"));
    std::map<QString, Month> months;
    for (q.open(); !q.eof(); q.next())
        months[q.value(0).toString()][{q.value(1).toLongLong(), q.value(2).toLongLong()}] = {q.value(3).toDouble(),
                                                                                             q.value(4).toDouble()};
    return months;
}

// The watcher polls this sum to see when the interrupted update has started writing.
double debitTotal(db::Database& company)
{
    db::Query q(company, QStringLiteral("Select sum(Sld_DebVlr) as s from Slcon"));
    q.open();
    return q.asDouble(QStringLiteral("s"));
}

// Runs the balance update for branch 1 over 200001–203012, answering its confirmation with yes,
// and returns whether run succeeded.
bool update(db::Database& company, const QString& home)
{
    const session::ProgramSettings settings(home);
    session::SessionContext session;
    session.company = &company;
    session.branchCode = 1;
    session.settings = &settings;
    ScriptedUi ui;
    ui.expectConfirm("", true);
    return balances::BalanceUpdate(session, ui).run(QStringLiteral("200001"), QStringLiteral("203012"));
}

TEST(ServerReliability, AServerKilledInTheMiddleOfABalanceUpdateLeavesEveryMonthWhole)
{
    if (serverPrograms().isEmpty())
        GTEST_SKIP() << "the PostgreSQL server programs are not installed";
    if (testing_support::testsRunOnServer())
        GTEST_SKIP() << "starts and kills a server of its own, which holds none of the suite's databases: "
                        "it runs in the pass on files";
    ThrowawayServer server;
    ASSERT_TRUE(server.started());
    QTemporaryDir home;
    const QString directory = home.filePath(QStringLiteral("Emp001"));
    ASSERT_TRUE(QDir().mkpath(directory));

    std::map<QString, Month> old;
    double oldDebits = 0;
    {
        auto company = db::openOn(db::serverEngine, directory, db::StoredDatabase::Company);
        testing_support::addRow(*company, "Filial", {{"Filial", 1}, {"Nome", "MATRIZ"}});
        for (qint64 account : {10, 20, 30, 40})
            testing_support::addRow(*company, "Contas", {{"Filial", 1}, {"Cod_Reduz", account}});
        {
            db::Transaction unit(*company);
            // 3000 entries inside one transaction, spread over 360 months from 200001 (the whole
            // range of the update), four accounts and three businesses, alternating D_C, each with
            // a different value.
            for (int i = 0; i < 3000; ++i)
                testing_support::addRow(*company, "Loteictb",
                                        {{"Filial", 1},
                                         {"Num_Lote", 1},
                                         {"Tipo_Lote", 1},
                                         {"Ano_Mes", addMonths("200001", i % 360)},
                                         {"Cod_Reduz", 10 + 10 * (i % 4)},
                                         {"CodNegocio", i % 3},
                                         {"D_C", i % 2},
                                         {"Vlr_Contab", 1.25 + i}});
            unit.commit();
        }
        ASSERT_TRUE(update(*company, home.path()));
        old = balances(*company);
        oldDebits = debitTotal(*company);
        // Every month's balances change with the next update.
        db::Query more(*company, QStringLiteral("Update Loteictb set Vlr_Contab = Vlr_Contab + 1"));
        more.exec();
    }

    // The child runs the update that gets interrupted; the parent watches and kills the server.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Its statements fail once the server is gone; that is expected.
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
        try {
            auto company = db::openOn(db::serverEngine, directory, db::StoredDatabase::Company);
            update(*company, home.path());
        } catch (...) {
        }
        _exit(0);
    }
    bool ended = false;
    {
        // The server goes down once the update has written some months.
        auto watcher = db::openOn(db::serverEngine, directory, db::StoredDatabase::Company);
        int status = 0;
        // Polls until the debit total moves (some month has been written) or until the child has
        // ended.
        while (!ended && debitTotal(*watcher) == oldDebits) {
            usleep(1000);
            ended = waitpid(child, &status, WNOHANG) == child;
        }
    }
    server.killImmediately();
    // The child is reaped after the kill; if it had already ended, it was reaped in the loop.
    if (!ended)
        waitpid(child, nullptr, 0);
    EXPECT_FALSE(ended) << "the update ended before the server could be killed";
    server.start();

    auto company = db::openOn(db::serverEngine, directory, db::StoredDatabase::Company);
    const auto afterKill = balances(*company);
    ASSERT_TRUE(update(*company, home.path()));
    const auto updated = balances(*company);
    int asBefore = 0;
    int asUpdated = 0;
    for (const auto& [month, rows] : updated) {
        const auto found = afterKill.find(month);
        const Month atKill = found == afterKill.end() ? Month{} : found->second;
        const Month before = old.count(month) ? old.at(month) : Month{};
        // Each month must be found at the kill either as it was before or as the finished update
        // leaves it. A month missing from a result counts as empty.
        EXPECT_TRUE(atKill == before || atKill == rows) << month.toStdString() << " is half updated";
        // Counted only when the month actually changes, so months the update leaves the same do
        // not count as untouched.
        asBefore += atKill == before && !(before == rows);
        asUpdated += atKill == rows;
    }
    // Both counts must be positive, which proves the kill landed between months and not before the
    // first or after the last.
    EXPECT_GT(asUpdated, 0);
    EXPECT_GT(asBefore, 0) << "the server went down after the last month";
}

// A set of record locks is taken whole or not at all, on the engine of
// the test suite: one row held by another workstation refuses the set and
// leaves every other row free.
TEST(ServerReliability, ASetOfRecordLocksIsTakenWholeOrNotAtAll)
{
    testing_support::TempCompany company;
    for (int account = 1; account <= 5; ++account)
        testing_support::addRow(company.db(), "Contas", {{"Filial", 1}, {"Cod_Reduz", account}});
    auto other = company.openAnotherSession();
    // Binds the named parameter :f to branch 1.
    const QList<std::pair<QString, QVariant>> branch{{QStringLiteral("f"), 1}};
    {
        db::RowLockSet held(*other, QStringLiteral("Contas"));
        // The other session holds the row with Cod_Reduz 3.
        ASSERT_TRUE(held.tryLock(QStringLiteral("Cod_Reduz = 3"), {}));
        db::RowLockSet all(company.db(), QStringLiteral("Contas"));
        // A set covering the whole branch includes row 3, so the whole set is refused.
        EXPECT_FALSE(all.tryLock(QStringLiteral("Filial = :f"), branch));
        db::RowLockSet rest(*other, QStringLiteral("Contas"));
        // The other session can still take every row except 3, so the refused set kept no locks on
        // those rows.
        EXPECT_TRUE(rest.tryLock(QStringLiteral("Cod_Reduz <> 3"), {})) << "a refused set left locks behind";
    }
    // Once the scope above has released the other session's locks, the whole branch can be locked.
    db::RowLockSet all(company.db(), QStringLiteral("Contas"));
    EXPECT_TRUE(all.tryLock(QStringLiteral("Filial = :f"), branch));
    db::RowLockSet one(*other, QStringLiteral("Contas"));
    // Row 5 is now in the first session's set, so the other session is refused.
    EXPECT_FALSE(one.tryLock(QStringLiteral("Cod_Reduz = 5"), {}));
}

}  // namespace
