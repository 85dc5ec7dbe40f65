/*
 * Tests ChartTransfer, which copies the accounts and the level rows of branch 1 into the
 * destination branch named in its parameters. TransferFixture writes rows straight into the
 * company database and reads them back through tables and counting queries. The tests check which
 * fields are overwritten or created, that levels 1 to 5 are copied and level 6 is not, and that
 * destination 0 does nothing. Further tests cover a row locked by another session, a database kept
 * busy by another transaction, and a run killed in a forked process and then run again.
 */
#include "chart/chart_transfer.h"

#include "database/engine_error.h"
#include "database/query.h"
#include "database/table.h"
#include "support/company_session.h"
#include "support/sign_on_fixture.h"
#include "support/test_engine.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using chart::ChartTransfer;
using chart::ChartTransferParameters;

namespace {

struct TransferFixture : testing_support::CompanySession {
    void addAccount(int branch, int code, const QString& name, const QVariantMap& more = {})
    {
        // The key fields come first and the extra fields follow in map order.
        testing_support::FieldValues values{{"Filial", branch}, {"Cod_Reduz", code}, {"Nome", name}};
        for (auto it = more.begin(); it != more.end(); ++it)
            values.append({it.key(), it.value()});
        testing_support::addRow(company.db(), "Contas", values);
    }

    void addLevel(int level, int branch, const QString& code, const QString& description, const QString& aux = {})
    {
        // Table and field names come from the level number: level 3 uses Conniv3 with Nivel3,
        // Descric3 and Classif_Aux3. The auxiliary classification defaults to an empty string.
        testing_support::addRow(company.db(), QStringLiteral("Conniv%1").arg(level),
                                {{"Filial", branch},
                                 {QStringLiteral("Nivel%1").arg(level), code},
                                 {QStringLiteral("Descric%1").arg(level), description},
                                 {QStringLiteral("Classif_Aux%1").arg(level), aux}});
    }

    // The account (branch, code); fails the test when it is missing.
    QVariantMap account(int branch, int code)
    {
        // Every field of the table definition is read into the map, so tests can compare whole
        // rows. When the row is missing, the test is marked failed but goes on with an empty map.
        db::Table t(company.db(), "Contas");
        t.open();
        QVariantMap row;
        if (!t.findKey({branch, code})) {
            ADD_FAILURE() << "account " << branch << "/" << code << " missing";
            return row;
        }
        for (const auto& field : t.def().fields)
            row.insert(field.name, t.value(field.name));
        return row;
    }

    bool hasAccount(int branch, int code)
    {
        db::Table t(company.db(), "Contas");
        t.open();
        return t.findKey({branch, code});
    }

    // The statement must name its count column N.
    int count(const QString& statement)
    {
        db::Query q(company.db(), statement);
        q.open();
        return static_cast<int>(q.asInteger("N"));
    }

    QString levelDescription(int level, int branch, const QString& code)
    {
        // The result reads "description|aux", for example "Nível 1|A1". It is "<missing>" when the
        // key (branch, code) is absent.
        db::Table t(company.db(), QStringLiteral("Conniv%1").arg(level));
        t.open();
        if (!t.findKey({branch, code}))
            return QStringLiteral("<missing>");
        return t.asString(QStringLiteral("Descric%1").arg(level)) + "|" +
               t.asString(QStringLiteral("Classif_Aux%1").arg(level));
    }
};

QVariantMap fullAccount(const QString& level1)
{
    // Each optional field gets a distinct non-empty value, so a copied field can be told from one
    // left null or unchanged. Level 1 is passed in, so two source accounts differ there.
    return {{"Balancete", "N"},
            {"CodCon", 12.5},
            {"Des_Conta", "Segunda"},
            {"Nivel", 3},
            {"Cod_Lan", "L1"},
            {"NivelT", "T"},
            {"SaiBalanco", "S"},
            {"SaiDemo", "N"},
            {"Nivel1", level1},
            {"Nivel2", "002"},
            {"Nivel3", "003"},
            {"Nivel4", "004"},
            {"Nivel5", "0005"},
            {"Nivel6", "000006"},
            {"Nivel7", "000007"},
            {"Nivel8", "000008"},
            {"NivDemo1", "09"},
            {"NivDemo2", "010"},
            {"NivDemo3", "011"},
            {"NivDemo4", "012"},
            {"ContraP", 55},
            {"Cod_Icm", 66},
            {"Cod_Ipi", 77},
            {"Classif_Aux", "1.2.3"},
            {"VidaUtil", 60},
            {"Cod_CCusto", "CC1"},
            {"CreditaIcms", true},
            {"ContaReferencialSped", "1.01"},
            {"DataCad", QDate(2010, 3, 15)}};
}

TEST(ChartTransfer, CopiesTheListedFieldsOverAnExistingAccountAndCreatesTheMissingOnes)
{
    TransferFixture f;
    f.addAccount(1, 100, "Caixa geral", fullAccount("01"));
    f.addAccount(1, 200, "Bancos", fullAccount("02"));
    // The destination already holds 100 with its own Nivel7, VidaUtil and Cod_CCusto. These three
    // are expected to survive the overwrite.
    f.addAccount(9, 100, "Nome antigo",
                 {{"Nivel1", "07"}, {"Nivel7", "000070"}, {"VidaUtil", 12}, {"Cod_CCusto", "OLD"}});
    // An account only in the destination must be left as it is.
    f.addAccount(9, 300, "Só no destino");

    ChartTransfer transfer(f.session, f.ui);
    ASSERT_TRUE(transfer.run(ChartTransferParameters{9}));
    EXPECT_EQ(transfer.accountsWritten(), 2);

    const QVariantMap source = f.account(1, 100);
    const QVariantMap overwritten = f.account(9, 100);
    for (const QString& field : ChartTransfer::copiedAccountFields()) {
        // The name is looked up through the table definition, so the map keys match the field
        // names read back.
        const QString name = f.company.db().tableDef("Contas").field(field)->name;
        EXPECT_EQ(overwritten.value(name), source.value(name)) << name.toStdString();
    }
    EXPECT_EQ(overwritten.value("Nome").toString(), "Caixa geral");
    // Fields the transfer does not copy keep the destination's values.
    EXPECT_EQ(overwritten.value("Nivel7").toString(), "000070");
    EXPECT_EQ(overwritten.value("VidaUtil").toInt(), 12);
    EXPECT_EQ(overwritten.value("Cod_CCusto").toString(), "OLD");

    const QVariantMap created = f.account(9, 200);
    EXPECT_EQ(created.value("Nome").toString(), "Bancos");
    EXPECT_EQ(created.value("Nivel6").toString(), "000006");
    // A created account gets only the copied fields; Nivel6 is among them, while these four are
    // not and stay null.
    EXPECT_TRUE(created.value("Nivel7").isNull());
    EXPECT_TRUE(created.value("Cod_CCusto").isNull());
    EXPECT_TRUE(created.value("DataCad").isNull());
    EXPECT_TRUE(created.value("CreditaIcms").isNull());

    EXPECT_EQ(f.account(9, 300).value("Nome").toString(), "Só no destino");
    // The progress text names each source account's reduced code.
    EXPECT_TRUE(f.ui.progressTexts().contains("Transferindo contas 100"));
    EXPECT_TRUE(f.ui.progressTexts().contains("Transferindo contas 200"));
}

TEST(ChartTransfer, LevelsOneToFiveAreCreatedOrOverwrittenAndSixIsNot)
{
    TransferFixture f;
    for (int level = 1; level <= 5; ++level)
        f.addLevel(level, 1, level == 5 ? "0001" : QStringLiteral("01").rightJustified(level == 1 ? 2 : 3, '0'),
                   QStringLiteral("Nível %1").arg(level), QStringLiteral("A%1").arg(level));
    // Level 6 is not transferred, so 000001 must not appear in branch 9.
    f.addLevel(6, 1, "000001", "Seis");
    f.addLevel(1, 9, "01", "Antigo", "X");
    f.addLevel(1, 9, "05", "Só no destino");

    ChartTransfer transfer(f.session, f.ui);
    transfer.run(ChartTransferParameters{9});
    // That is one row written for each of levels 1 to 5.
    EXPECT_EQ(transfer.levelRowsWritten(), 5);
    EXPECT_EQ(f.levelDescription(1, 9, "01"), "Nível 1|A1");
    EXPECT_EQ(f.levelDescription(2, 9, "001"), "Nível 2|A2");
    EXPECT_EQ(f.levelDescription(5, 9, "0001"), "Nível 5|A5");
    EXPECT_EQ(f.levelDescription(6, 9, "000001"), "<missing>");
    // A destination row with no source counterpart keeps its description, and its auxiliary
    // classification stays empty.
    EXPECT_EQ(f.levelDescription(1, 9, "05"), "Só no destino|");
    EXPECT_TRUE(f.ui.progressTexts().contains("Transferindo nivel 3 001"));
}

TEST(ChartTransfer, DestinationZeroDoesNothing)
{
    TransferFixture f;
    f.addAccount(1, 100, "Caixa");
    ChartTransfer transfer(f.session, f.ui);
    // Destination 0 makes run return false before anything is written or any progress is shown.
    EXPECT_FALSE(transfer.run(ChartTransferParameters{0}));
    EXPECT_FALSE(f.hasAccount(0, 100));
    EXPECT_TRUE(f.ui.progressTexts().isEmpty());
}

TEST(ChartTransfer, AnAccountLockedElsewhereIsLeftAloneAndTheRunGoesOn)
{
    TransferFixture f;
    f.addAccount(1, 100, "Caixa");
    f.addAccount(1, 200, "Bancos");
    f.addAccount(9, 100, "Em uso");
    auto otherDb = f.company.openAnotherSession();
    db::Table held(*otherDb, "Contas");
    held.open();
    ASSERT_TRUE(held.findKey({9, 100}));
    // Puts the destination row 9/100 into edit in another session, so the transfer meets it as
    // locked.
    held.edit();

    // The lock message is answered with false, and the run carries on to the next account.
    f.ui.expectOkCancel("Existe outro usuário alterando este registro", false);
    ChartTransfer transfer(f.session, f.ui);
    transfer.run(ChartTransferParameters{9});
    EXPECT_EQ(transfer.rowsLeftUnchanged(), 1);
    // Releases the other session's edit before the rows are read back.
    held.cancel();
    EXPECT_EQ(f.account(9, 100).value("Nome").toString(), "Em uso");
    EXPECT_EQ(f.account(9, 200).value("Nome").toString(), "Bancos");
}

TEST(ChartTransfer, ADatabaseKeptBusyElsewhereStopsTheRunOnceAndCountsEveryRowLeft)
{
    // On the file database, another session's open transaction blocks every write. The skip
    // message says this does not hold on the server.
    if (testing_support::testsRunOnServer())
        GTEST_SKIP() << "SQLite's whole-database write lock: on the server another session's open transaction "
                        "does not hold back writes of other rows";
    TransferFixture f;
    f.addAccount(1, 100, "Caixa");
    f.addAccount(1, 200, "Bancos");
    f.addLevel(1, 1, "01", "Ativo");
    f.addLevel(2, 1, "001", "Circulante");
    auto otherDb = f.company.openAnotherSession();
    db::Transaction held(*otherDb);
    // Each write is retried for at most 200 ms; the message shows this bound as "0,2 s".
    f.company.db().setRetryPolicy({.firstPauseMs = 10, .longestPauseMs = 50, .boundMs = 200});

    ChartTransfer transfer(f.session, f.ui);
    QElapsedTimer timer;
    timer.start();
    ASSERT_TRUE(transfer.run(ChartTransferParameters{9}));
    // Two accounts and two level rows would take 800 ms at 200 ms each. The limit checks that the
    // run stops after one wait.
    EXPECT_LT(timer.elapsed(), 2000) << "waited once per row";
    EXPECT_EQ(transfer.accountsWritten(), 0);
    EXPECT_EQ(transfer.levelRowsWritten(), 0);
    // All four rows are counted as left unchanged: two accounts and two level rows.
    EXPECT_EQ(transfer.rowsLeftUnchanged(), 4);
    ASSERT_EQ(f.ui.messages().size(), 1u) << f.ui.messageTexts().join(" / ").toStdString();
    EXPECT_EQ(f.ui.messages()[0].shown, ScriptedUi::Shown::Error);
    // The text is the busy-database text, a carriage return, and the interruption notice, shown
    // once as an error.
    EXPECT_EQ(f.ui.messages()[0].text, db::engine_text::databaseBusy(f.company.db().filePath(), "0,2 s") + QChar(13) +
                                           "Processamento interrompido.");
}

// The child process of the kill test: a workstation of its own running the
// transfer to branch 9 until it is killed.
[[noreturn]] void transferInChild(const QString& directory, const session::SessionContext& like)
{
    // The child opens its own connection to the company directory and uses a copy of the session
    // pointed at it, like a separate workstation.
    try {
        auto database = db::Database::openCompany(directory);
        session::SessionContext session = like;
        session.company = database.get();
        ScriptedUi ui;
        ChartTransfer(session, ui).run(ChartTransferParameters{9});
    } catch (...) {
    }
    // _exit leaves without running atexit handlers or static destructors, so the forked copy of
    // the test runner ends here. Any exception is swallowed first.
    _exit(0);
}

TEST(ChartTransfer, AKilledRunLeavesNoLevelRowWithoutItsDescriptionAndARunAgainFinishes)
{
    TransferFixture f;
    constexpr int levelRows = 300;
    {
        // The 300 rows go in within one committed transaction, with codes 0001 to 0300 padded to
        // four digits.
        db::Transaction unit(f.company.db());
        for (int i = 1; i <= levelRows; ++i)
            f.addLevel(5, 1, QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("Grupo %1").arg(i),
                       QStringLiteral("X%1").arg(i));
        unit.commit();
    }
    const QString copied = "Select count(*) as N from Conniv5 where Filial = 9";
    const QString withoutDescription = "Select count(*) as N from Conniv5 where Filial = 9 and Descric5 is null";

    int killedMidRun = 0;
    for (int round = 0; round < 4; ++round) {
        const int before = f.count(copied);
        // Once every row is in branch 9, there is nothing left to interrupt.
        if (before == levelRows)
            break;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            transferInChild(f.company.directory(), f.session);

        // Kill it once it has written a few rows more.
        int status = 0;
        bool ended = false;
        // Polls every 0.5 ms until the child has copied 25 more rows than at the start of the
        // round, or until it has ended by itself.
        while (!ended && f.count(copied) < before + 25) {
            usleep(500);
            ended = waitpid(child, &status, WNOHANG) == child;
        }
        if (!ended) {
            // SIGKILL gives the child no chance to clean up, so whatever it wrote so far is what a
            // crash would leave.
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            ASSERT_TRUE(WIFSIGNALED(status));
            ++killedMidRun;
        }
        // After every round, no destination row may lack its description: a row never becomes
        // visible half written.
        EXPECT_EQ(f.count(withoutDescription), 0) << "round " << round;
    }
    // If every child had finished before the kill, the test would prove nothing about an
    // interrupted run.
    EXPECT_GT(killedMidRun, 0) << "every run ended before it could be killed";

    ChartTransfer again(f.session, f.ui);
    ASSERT_TRUE(again.run(ChartTransferParameters{9}));
    EXPECT_EQ(again.rowsLeftUnchanged(), 0);
    EXPECT_EQ(f.count(copied), levelRows);
    // Joins each destination row to its source by level-5 code, and counts the rows whose
    // description and auxiliary classification both match.
    EXPECT_EQ(f.count("Select count(*) as N from Conniv5 d join Conniv5 s on s.Filial = 1 and s.Nivel5 = d.Nivel5 "
                      "where d.Filial = 9 and d.Descric5 = s.Descric5 and d.Classif_Aux5 = s.Classif_Aux5"),
              levelRows);
}

}  // namespace
