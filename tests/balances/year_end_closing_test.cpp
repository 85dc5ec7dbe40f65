/*
 * Tests the year-end closing run directly and through the command line. A fixture seeds branch 1
 * with balance-sheet accounts, a result account, a liability that takes the result, and
 * income-statement accounts with eight-digit classifications. It reads back the type-9 items,
 * their net, the audit log and the rest of what the closing may write. The cases cover profit and
 * loss, clearing statement accounts within a classification range, a second run for the same
 * batch, and refused fields. They also cover a balance row held elsewhere, the account pick list,
 * a process killed mid-run, and the command's refusal without --append.
 */
#include "balances/year_end_closing.h"

#include "balances/closing_account_pick_list.h"

#include "common/month.h"
#include "database/query.h"
#include "database/table.h"
#include "session/audit_log.h"
#include "session/program_settings.h"
#include "support/cli_process.h"
#include "support/company_session.h"
#include "support/query_rows.h"
#include "support/sign_on_fixture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QString profit = "VALOR LUCRO VERIFICADO NESSE EXERCICIO";
const QString loss = "VALOR PREJUIZO VERIFICADO NESSE EXERCICIO";
const QString closing = "ENCERRAMENTO DO BALANCO";

// Branch 1 with assets (10), liabilities (20), the liability that takes the
// result (25), the result account (90) and income-statement accounts:
// 40 revenue 01.001.001, 80 01.002.001, 50 expense 02.001.001, 60 03.001.001
// outside the statement, 70 09.001.001.
struct ClosingFixture : testing_support::CompanySession {
    // A fixed day makes the items' Dt_Lancam predictable; the tests expect 2024-01-10 there.
    static inline const QDate today{2024, 1, 10};

    ClosingFixture()
    {
        settings.setValue(session::audit_settings::pauseBeforeKey, 0);
        settings.setValue(session::audit_settings::pauseAfterKey, 0);
        session.settings = &settings;
        session.userCode = "ANA";
        testing_support::addRow(company.db(), "Filial", {{"Filial", 1}, {"Nome", "MATRIZ"}});
        account(10, "01");
        account(20, "02");
        account(25, "02");
        account(90, "03");
        account(40, "04", "01001001", "S");
        account(80, "04", "01002001", "S");
        account(50, "04", "02001001", "S");
        account(60, "04", "03001001", "N");
        account(70, "04", "09001001", "S");
    }

    void account(qint64 code, const QString& firstLevel, const QString& classification = {},
                 const QString& statement = {})
    {
        // The eight-digit classification is split 2-3-3 across NivDemo1 to NivDemo3, so "01001001"
        // becomes 01, 001, 001, which the progress texts show as 01.001.001.
        testing_support::addRow(company.db(), "Contas",
                                {{"Filial", 1},
                                 {"Cod_Reduz", code},
                                 {"Nivel1", firstLevel},
                                 {"NivDemo1", classification.left(2)},
                                 {"NivDemo2", classification.mid(2, 3)},
                                 {"NivDemo3", classification.mid(5, 3)},
                                 {"SaiDemo", statement}});
    }
    void line(qint64 account, int side, double amount, const QString& month = "202312")
    {
        // Every line is dated on the first day of its month, as firstDayOfMonthKey gives it.
        testing_support::addRow(company.db(), "Loteictb",
                                {{"Filial", 1},
                                 {"Num_Lote", 1},
                                 {"Tipo_Lote", 1},
                                 {"Ano_Mes", month},
                                 {"Dt_Movim", firstDayOfMonthKey(month)},
                                 {"Cod_Reduz", account},
                                 {"CodNegocio", 0},
                                 {"D_C", side},
                                 {"Vlr_Contab", amount}});
    }
    void balance(const QString& month, qint64 account, double debit, double credit)
    {
        testing_support::addRow(company.db(), "Slcon",
                                {{"Filial", 1},
                                 {"Ano_Mes", month},
                                 {"Cod_Reduz", account},
                                 {"CodNegocio", 0},
                                 {"Sld_DebVlr", debit},
                                 {"Sld_CreVlr", credit}});
    }

    QStringList rows(const QString& statement) { return testing_support::queryRows(company.db(), statement); }
    // "account|D_C|amount|history" of the type-9 lines, in writing order.
    QStringList items()
    {
        return rows("Select Cod_Reduz, D_C, Vlr_Contab, Historico from Loteictb where Tipo_Lote = 9 "
                    "order by Autoincremento");
    }
    // Debits minus credits of the type-9 lines, in ten-thousandths.
    qint64 itemsNet()
    {
        return rows("Select coalesce(sum(case when D_C = 0 then money_units(Vlr_Contab) else "
                    "-money_units(Vlr_Contab) end), 0) from Loteictb where Tipo_Lote = 9")
            .value(0)
            .toLongLong();
    }
    QStringList audit()
    {
        return rows(QString("Select Acao, Log from %1").arg(session::auditLogTableName(QDate::currentDate())));
    }
    // Everything the closing may write besides the audit log.
    QStringList written()
    {
        return rows("Select 'H', Num_Lote, Tipo_Lote from Lotectb") + items() +
               rows("Select 'S', Ano_Mes, Cod_Reduz, Sld_DebVlr, Sld_CreVlr from Slcon order by 2, 3") +
               rows("Select 'L', Vlr_Contab from Loteictb where Tipo_Lote <> 9 order by Autoincremento");
    }

    // Only the month, the date and the two accounts are set. The classification range keeps its
    // defaults, which the audit row shows as 00000000 when only the end is changed.
    static balances::ClosingFields fields(const QString& date = "31/12/2023")
    {
        balances::ClosingFields f;
        f.month = "12/2023";
        f.date = date;
        f.resultAccount = 90;
        f.liabilityAccount = 25;
        return f;
    }
    // Queues the first confirmation and runs a fresh closing with the fixed today.
    bool close(const balances::ClosingFields& f, balances::RepeatedClosing repeated = balances::RepeatedClosing::Ask)
    {
        ui.expectConfirm("Confirma encerramento", true);
        return balances::YearEndClosing(session, ui, today).run(f, repeated);
    }

    QTemporaryDir home;
    session::ProgramSettings settings{home.path()};
};

TEST(YearEndClosing, BooksTheResultToTheLiabilityAgainstTheResultAccount)
{
    struct Case {
        const char* name;
        double assets, liabilities;
        double carriedAssets;  // stored in November's row, carried as it is
        QString date;
        QString batch;
        QStringList items;
    };
    // A profit of 1000 - 800 = 200 credits the liability 25 and debits the result account 90, and
    // a loss reverses the sides. The loss case is dated 5 January 2024, so the batch becomes
    // 20240105 while the items keep month 202312. In the carried case, 1000.005 - 800 = 200.005
    // still gives items of 200.
    const QList<Case> cases{
        {"profit", 1000, 800, 0, "31/12/2023", "20231231", {"25|1|200|" + profit, "90|0|200|" + profit}},
        {"loss, dated in the next month",
         800,
         1000,
         0,
         "05/01/2024",
         "20240105",
         {"25|0|200|" + loss, "90|1|200|" + loss}},
        {"equal", 1000, 1000, 0, "31/12/2023", "20231231", {}},
        {"a carried balance below a cent",
         0,
         800,
         1000.005,
         "31/12/2023",
         "20231231",
         {"25|1|200|" + profit, "90|0|200|" + profit}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClosingFixture f;
        f.line(10, 0, c.assets);
        f.line(20, 1, c.liabilities);
        if (c.carriedAssets != 0)
            f.balance("202311", 10, c.carriedAssets, 0);
        balances::YearEndClosing run(f.session, f.ui, f.today);
        f.ui.expectConfirm("Confirma encerramento", true);
        ASSERT_TRUE(run.run(ClosingFixture::fields(c.date)));
        EXPECT_EQ(run.itemsWritten(), c.items.size());
        EXPECT_EQ(QString::number(run.batch().number), c.batch);
        // Nothing to close: no closing item on the result account either.
        EXPECT_EQ(f.items(), c.items);
        EXPECT_EQ(f.itemsNet(), 0);
        // A batch header is written even when there is no item, as the equal case shows.
        EXPECT_EQ(
            f.rows("Select Filial, Num_Lote, Tipo_Lote, Dt_Movim, Sistema from Lotectb"),
            QStringList{"1|" + c.batch + "|9|" + QDate::fromString(c.date, "dd/MM/yyyy").toString(Qt::ISODate) + "|C"});
        EXPECT_EQ(f.rows("Select distinct Num_Lote, Ano_Mes, Dt_Lancam from Loteictb where Tipo_Lote = 9"),
                  c.items.isEmpty() ? QStringList{} : QStringList{c.batch + "|202312|2024-01-10"});
    }
}

TEST(YearEndClosing, ZeroesTheStatementAccountsOfTheRangeAgainstTheResultAccount)
{
    ClosingFixture f;
    f.line(10, 0, 1000);
    f.line(20, 1, 800);
    f.line(40, 1, 500.25);
    f.line(50, 0, 300);
    f.line(80, 0, 5);  // nets to zero
    f.line(80, 1, 5);
    f.line(60, 0, 99);  // SaiDemo "N"
    f.line(70, 1, 7);   // outside the range
    auto fields = ClosingFixture::fields();
    fields.classificationEnd = "08999999";
    // Statement accounts 40, 50 and 80 fall within 00000000 to 08999999 with SaiDemo S, but 80
    // nets to zero and gets no item. Account 60 is left out by its SaiDemo, and 70's 09
    // classification lies beyond the end.
    ASSERT_TRUE(f.close(fields));
    // Each nonzero statement account is cleared on its opposite side: 40 by a 500.25 debit and 50
    // by a 300 credit. The result account's counterparts follow after them, the 300 debit and then
    // the 500.25 credit.
    EXPECT_EQ(f.items(), (QStringList{"25|1|200|" + profit, "90|0|200|" + profit, "40|0|500.25|" + closing,
                                      "50|1|300|" + closing, "90|0|300|" + closing, "90|1|500.25|" + closing}));
    EXPECT_EQ(f.itemsNet(), 0);
    // Progress names every statement account in range in classification order, including 80, which
    // nets to zero.
    EXPECT_EQ(f.ui.progressTexts().filter(".").join(' '), "01.001.001 01.002.001 02.001.001");
    // December's balances hold the liability item, not the items after the
    // last rebuild.
    EXPECT_EQ(f.rows("Select Cod_Reduz, Sld_DebVlr, Sld_CreVlr from Slcon where Ano_Mes = '202312' and "
                     "Cod_Reduz in (25, 90, 40)"),
              (QStringList{"25|0|200", "40|0|500.25"}));
    EXPECT_EQ(f.audit(), QStringList{"E|Encerramento do exercício contabil: |Data Rel :31/12/2023 |Mes/Ano: "
                                     "122023 |Classif. Ini: 00000000 |Classif. Fim: 08999999 |Conta Resultado: 90 "
                                     "|Conta Passivo: 25"});
}

TEST(YearEndClosing, ASecondRunForTheSameDateAsksOrIsRefused)
{
    ClosingFixture f;
    f.line(10, 0, 1000);
    f.line(20, 1, 800);
    ASSERT_TRUE(f.close(ClosingFixture::fields()));
    const QStringList once = f.written();
    // The question counts the items already in the batch, and the first run wrote 2.
    const QString asked = "O lote de encerramento 20231231 (tipo 9) já tem 2 lançamento(s).";

    // The second question is queued only when an answer is given; under Refuse no question is
    // asked and the text comes back as the final message.
    const auto again = [&](std::optional<bool> answer, balances::RepeatedClosing repeated) {
        f.ui.expectConfirm("Confirma encerramento", true);
        if (answer)
            f.ui.expectConfirm(asked, *answer);
        return balances::YearEndClosing(f.session, f.ui, f.today).run(ClosingFixture::fields(), repeated);
    };
    EXPECT_FALSE(again(false, balances::RepeatedClosing::Ask));
    EXPECT_FALSE(again(std::nullopt, balances::RepeatedClosing::Refuse));
    EXPECT_EQ(f.ui.lastMessage().text, asked + " O encerramento não foi gerado.");
    EXPECT_EQ(f.written(), once);

    // Yes: the month is rebuilt with the first run's liability item, so
    // the result is booked already and nothing is added.
    ASSERT_TRUE(again(true, balances::RepeatedClosing::Ask));
    // After the rebuild the liabilities hold 800 + 200 = 1000 against assets of 1000. The result
    // is therefore 0, and the batch keeps only the first run's two profit items.
    EXPECT_EQ(f.items(), once.filter(profit));
}

TEST(YearEndClosing, FieldsThatCannotCloseAreToldAndNothingButTheAuditIsWritten)
{
    struct Case {
        const char* name;
        void (*change)(balances::ClosingFields&);
        QString message;
    };
    const QList<Case> cases{
        {"date", [](balances::ClosingFields& f) { f.date = "31/02/2023"; },
         "Data do relatório inválida: \"31/02/2023\"."},
        {"month", [](balances::ClosingFields& f) { f.month = "13/2023"; },
         "Mês / ano inválido: \"13/2023\" (use MM/AAAA)."},
        {"classification", [](balances::ClosingFields& f) { f.classificationEnd = "9999"; },
         "Classificação inválida: \"9999\" (oito dígitos)."},
        {"result account", [](balances::ClosingFields& f) { f.resultAccount = 999; },
         "A conta 999 de resultado não está cadastrada nesta filial."},
        {"liability account", [](balances::ClosingFields& f) { f.liabilityAccount = 0; },
         "A conta 0 do passivo não está cadastrada nesta filial."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClosingFixture f;
        // A 10.129 line puts data in the ledger, so an unchanged written() shows the refusal wrote
        // nothing.
        f.line(10, 0, 10.129);
        const QStringList before = f.written();
        auto fields = ClosingFixture::fields();
        c.change(fields);
        EXPECT_FALSE(balances::YearEndClosing(f.session, f.ui, f.today).run(fields));
        EXPECT_EQ(f.ui.messageTexts(), QStringList{c.message + " O encerramento não foi gerado."});
        EXPECT_EQ(f.written(), before);
        // The audit row is the only write, and it is made even though the closing is refused.
        EXPECT_EQ(f.audit().size(), 1);
    }
}

TEST(YearEndClosing, ABalanceRowHeldByAnotherWorkstationLeavesEverythingAsItWas)
{
    ClosingFixture f;
    f.line(10, 0, 1000.129);
    f.balance("202312", 20, 1, 1);
    const QStringList before = f.written();
    // A second connection opens December's balance row of account 20 for editing and keeps it in
    // edit until the end of the test.
    testing_support::OtherWorkstation other(f.company, f.session);
    db::Table held(*other.database, "Slcon");
    held.open();
    ASSERT_TRUE(held.findKey({1, "202312", 20, 0}));
    held.edit();

    f.ui.expectConfirm("Confirma encerramento", true);
    // The prompt shown while the row is held is answered with cancel, which ends the run with only
    // the general message.
    f.ui.expectOkCancel("", false);
    EXPECT_FALSE(balances::YearEndClosing(f.session, f.ui, f.today).run(ClosingFixture::fields()));
    EXPECT_EQ(f.ui.lastMessage().text, "O encerramento não foi gerado.");
    EXPECT_EQ(f.written(), before);
    // Cancelling the edit releases the row held by the other connection.
    held.cancel();
}

TEST(YearEndClosing, TheAccountPickListShowsTheBranchsAccountsOnly)
{
    ClosingFixture f;
    testing_support::addRow(f.company.db(), "Contas", {{"Filial", 2}, {"Cod_Reduz", 11}, {"Nome", "OUTRA FILIAL"}});
    reporting::PickList list(balances::closingAccountPickList(f.session), f.ui);
    const auto codes = [&] {
        QStringList shown;
        for (const auto& row : list.rows())
            shown << row.code;
        // The codes are sorted so the check does not depend on the list's order.
        shown.sort();
        return shown.join(' ');
    };
    list.search();
    // Account 11 belongs to branch 2 and is absent.
    EXPECT_EQ(codes(), "10 20 25 40 50 60 70 80 90");
    list.setSearchField(reporting::PickSearchField::Code);
    list.setValue("25");
    list.search();
    EXPECT_EQ(codes(), "25");
    EXPECT_TRUE(f.ui.messages().empty());
}

// A Ui that answers Yes and, at one progress text, tells the parent
// through a pipe and waits to be killed.
class StoppingUi : public Ui {
public:
    StoppingUi(QString stopAt, int pipe) : stopAt_(std::move(stopAt)), pipe_(pipe) {}
    void info(const QString&, const QString&) override {}
    void warning(const QString&, const QString&) override {}
    // Said on stderr: the closing stopped before the step.
    void error(const QString& text, const QString&) override { std::fprintf(stderr, "%s\n", qPrintable(text)); }
    bool confirm(const QString&, const QString&, MessageKind) override { return true; }
    bool okCancel(const QString&, const QString&) override { return true; }
    std::optional<QString> input(const QString&, const QString&, const QString&, bool) override { return {}; }
    void progress(const QString& text) override
    {
        if (text != stopAt_)
            return;
        // At the chosen text one byte goes into the pipe, and pause() then blocks the process
        // until a signal arrives. Here that is the parent's SIGKILL, so the closing is cut off
        // inside that step.
        [[maybe_unused]] const auto sent = write(pipe_, "!", 1);
        pause();
    }

private:
    QString stopAt_;
    int pipe_;
};

TEST(YearEndClosing, AClosingKilledHalfWayLeavesNothingAndARunAgainWritesItAll)
{
    // "Grava Diferenca" and "02.001.001", the classification of expense account 50, are progress
    // texts at two different points of the closing.
    for (const QString stopAt : {"Grava Diferenca", "02.001.001"}) {
        SCOPED_TRACE(stopAt.toStdString());
        ClosingFixture f;
        f.line(10, 0, 1000.129);
        f.line(20, 1, 800);
        f.line(40, 1, 500);
        f.line(50, 0, 300);
        const QStringList before = f.written();
        int pipe[2];
        ASSERT_EQ(::pipe(pipe), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child opens the company on its own connection and puts it in a copy of the
            // session, leaving the parent's connection untouched.
            auto database = db::Database::openCompany(f.company.directory());
            session::SessionContext session = f.session;
            session.company = database.get();
            StoppingUi ui(stopAt, pipe[1]);
            balances::YearEndClosing(session, ui, f.today).run(ClosingFixture::fields());
            // _exit ends the child without running atexit handlers or flushing stdio buffers
            // shared with the parent.
            _exit(0);
        }
        close(pipe[1]);  // a child that ends without reaching the step leaves the pipe empty
        char signal = 0;
        EXPECT_EQ(read(pipe[0], &signal, 1), 1) << "the child never reached the step";
        // Once the byte arrives the child is killed mid-step and reaped before the database is
        // read.
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        close(pipe[0]);
        // Nothing written by the killed run survives, so the closing's writes stand or fall
        // together.
        EXPECT_EQ(f.written(), before);

        ASSERT_TRUE(f.close(ClosingFixture::fields()));
        // Six items: the two result items, the clearing items of 40 and 50, and their two
        // counterparts on 90.
        EXPECT_EQ(f.items().size(), 6);
        EXPECT_EQ(f.itemsNet(), 0);
    }
}

}  // namespace

TEST(YearEndClosingCommand, ClosesTheDemoYearAndRefusesASecondRunWithoutAppend)
{
    QTemporaryDir home;
    const auto cli = [&](const QStringList& arguments) {
        // Every call runs against the same temporary home and company 1, so the commands share one
        // database.
        return testing_support::runCli(QStringList{"--home", home.path(), "--company", "1", "--yes"} + arguments);
    };
    // A demo company is generated and its 2025 balances rebuilt before the year is closed.
    ASSERT_EQ(testing_support::runCli({"--home", home.path(), "demo", "--lines", "300"}).exitCode, 0);
    ASSERT_EQ(cli({"balances", "update", "--from", "01/2025", "--to", "12/2025"}).exitCode, 0);
    const QStringList closeYear{"close-year",  "--month", "12/2025",      "--date",   "31/12/2025", "--result", "63",
                                "--liability", "64",      "--class-from", "00000000", "--class-to", "99999999"};

    const auto first = cli(closeYear);
    ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
    // The first run prints two lines: the count of items written, and the batch number with its
    // type.
    const QStringList out = first.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(out.size(), 2);
    EXPECT_TRUE(out[0].startsWith("Itens gravados: "));
    EXPECT_GT(out[0].mid(16).toInt(), 2);  // the result and some closed accounts
    EXPECT_EQ(out[1], "Lote: 20251231 (tipo 9)");
    // "count|debits minus credits" of the closing batch.
    const auto batch = [&] {
        // The second line of the sql command's output carries the query's one row as count|net.
        return cli({"sql", "Select count(*), sum(case when D_C = 0 then money_units(Vlr_Contab) else "
                           "-money_units(Vlr_Contab) end) from Loteictb where Num_Lote = 20251231 and Tipo_Lote = 9"})
            .out.split('\n')
            .value(1);
    };
    // The batch holds exactly the reported number of items and nets to zero.
    EXPECT_EQ(batch(), out[0].mid(16) + "|0");

    const auto again = cli(closeYear);
    // Without --append the second run exits with 1, names the existing item count and points to
    // --append, and the batch is left unchanged.
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_TRUE(again.err.contains("já tem " + out[0].mid(16) + " lançamento(s)")) << again.err.toStdString();
    EXPECT_TRUE(again.out.contains("--append"));
    EXPECT_EQ(batch(), out[0].mid(16) + "|0");
    EXPECT_EQ(cli(closeYear + QStringList{"--append"}).exitCode, 0);
}
