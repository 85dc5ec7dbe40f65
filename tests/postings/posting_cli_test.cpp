// The post commands on a demo installation: a month of receivables posted
// into balanced day batches of type 4, a second run refused without
// --again and doubled with it, and every other posting writing its lines.

#include "support/cli_process.h"
#include "support/demo_installation_suite.h"

#include <gtest/gtest.h>

namespace {

using testing_support::CliRun;

// Each test runs the tool against the demo installation and reads results back through its sql
// command.
class PostingCommands : public testing_support::DemoInstallationSuite<PostingCommands> {
public:
    static constexpr int demoLines = 2000;
    static QProcessEnvironment environment() { return {}; }

protected:
    // The optional environment is handed to the child process, and the factoring fix reads its
    // code from there.
    static CliRun run(const QStringList& arguments, const QProcessEnvironment& environment = {})
    {
        return testing_support::runCli(
            QStringList{"--home", home(), "--company", "1", "--branch", "1", "--yes"} + arguments, environment);
    }
    // Returns every output line after the header, and an empty list when no row comes back.
    static QStringList answer(const QString& statement)
    {
        const CliRun r = run({"sql", statement});
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        return r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(1);
    }
    // Reads the first data line as a whole number, and gives 0 when there is none.
    static int number(const QString& statement) { return answer(statement).value(0).toInt(); }
    // "Lançamentos gravados: N" of a run's output.
    static int linesWritten(const CliRun& r)
    {
        const QString head = QStringLiteral("Lançamentos gravados: ");
        for (const QString& line : r.out.split(QLatin1Char('\n')))
            if (line.startsWith(head))
                return line.mid(head.size()).toInt();
        return -1;
    }
    // The lowest account code below 100000 on branch 1, as text, used as the counterpart; it is
    // empty if there is none.
    static QString counterpart()
    {
        return answer("Select min(Cod_Reduz) from Contas where Filial = 1 and Cod_Reduz < 100000").value(0);
    }
};

TEST_F(PostingCommands, AMonthOfReceivablesGoesIntoBalancedDayBatchesOnceUnlessAskedAgain)
{
    const QStringList january{"post",       "receivables", "--from", "01/01/2025",    "--to",
                              "31/01/2025", "--branch-to", "1",      "--counterpart", counterpart()};
    const CliRun first = run(january);
    ASSERT_EQ(first.exitCode, 0) << first.out.toStdString() << first.err.toStdString();
    const int written = linesWritten(first);
    EXPECT_GT(written, 0) << first.out.toStdString();
    // One batch per day with movements: the header count must match the number of distinct
    // Dt_Movim values and the count printed as "Lotes gravados".
    const int batches = number("Select count(*) from Lotectb where Filial = 1 and Tipo_Lote = 4");
    EXPECT_TRUE(first.out.contains(QStringLiteral("Lotes gravados: %1").arg(batches))) << first.out.toStdString();
    EXPECT_EQ(batches, number("Select count(distinct Dt_Movim) from Loteictb where Filial = 1 and Tipo_Lote = 4"));
    EXPECT_EQ(number("Select count(*) from Loteictb where Filial = 1 and Tipo_Lote = 4"), written);
    // Each batch balanced: its debits equal its credits, cent for cent.
    EXPECT_EQ(answer("Select Num_Lote from Loteictb where Filial = 1 and Tipo_Lote = 4 group by Num_Lote having "
                     "sum(case when D_C = 0 then cast(round(Vlr_Contab * 100) as integer) else 0 end) <> "
                     "sum(case when D_C = 1 then cast(round(Vlr_Contab * 100) as integer) else 0 end)"),
              QStringList{});

    // An identical second run exits 1, writes no lines, says the days were not written again and
    // suggests --again.
    const CliRun second = run(january);
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_EQ(linesWritten(second), 0) << second.out.toStdString();
    EXPECT_TRUE(second.out.contains("não gravados de novo")) << second.out.toStdString();
    EXPECT_TRUE(second.out.contains("Para gravar de novo os dias já gravados, use --again."));

    // With --again the whole month is written once more, giving the same number of lines as the
    // first run.
    const CliRun again = run(january + QStringList{"--again"});
    EXPECT_EQ(again.exitCode, 0) << again.out.toStdString();
    EXPECT_EQ(linesWritten(again), written);
}

TEST_F(PostingCommands, SettlementsDiscountsAndFactoringWriteTheirLinesOnTheDemo)
{
    const QString c = counterpart();
    // Settlements are posted for February only, discounts with history 20 for the whole year, and
    // factoring for the whole year with every factoring account set to the counterpart.
    const CliRun settlements = run(
        {"post", "settlements", "--from", "01/02/2025", "--to", "28/02/2025", "--branch-to", "1", "--counterpart", c});
    EXPECT_EQ(settlements.exitCode, 0) << settlements.out.toStdString() << settlements.err.toStdString();
    EXPECT_GT(linesWritten(settlements), 0) << settlements.out.toStdString();

    const CliRun interest = run({"post", "discounts", "--from", "01/01/2025", "--to", "31/12/2025", "--branch-to", "1",
                                 "--history", "20", "--account", c});
    EXPECT_EQ(interest.exitCode, 0) << interest.out.toStdString() << interest.err.toStdString();
    EXPECT_GT(linesWritten(interest), 0) << interest.out.toStdString();

    const CliRun factoring = run({"post", "factoring", "--from", "01/01/2025", "--to", "31/12/2025", "--bank-charges",
                                  c, "--iof", c, "--cpmf", c, "--interest", c});
    EXPECT_EQ(factoring.exitCode, 0) << factoring.out.toStdString() << factoring.err.toStdString();
    EXPECT_GT(linesWritten(factoring), 0) << factoring.out.toStdString();
    // Factoring writes a single type-5 header numbered 20251231, which reads as the --to date in
    // year, month, day order.
    EXPECT_EQ(number("Select count(*) from Lotectb where Filial = 1 and Tipo_Lote = 5 and Num_Lote = 20251231"), 1);

    // factoring-fix checks CONTABIL_CODIGO_CORRIGE_FACTORING, and with a wrong value it refuses
    // with exit code 1.
    QProcessEnvironment wrongCode;
    wrongCode.insert("CONTABIL_CODIGO_CORRIGE_FACTORING", "errado");
    const CliRun refused = run({"post", "factoring-fix", "--from", "01/01/2025", "--to", "31/12/2025"}, wrongCode);
    EXPECT_EQ(refused.exitCode, 1);
    // With the code it expects, the fix runs, exits 0 and reports how many lines it corrected.
    QProcessEnvironment code;
    code.insert("CONTABIL_CODIGO_CORRIGE_FACTORING", "plomvarek");
    const CliRun fix = run({"post", "factoring-fix", "--from", "01/01/2025", "--to", "31/12/2025"}, code);
    EXPECT_EQ(fix.exitCode, 0) << fix.out.toStdString() << fix.err.toStdString();
    EXPECT_TRUE(fix.out.contains("Lançamentos corrigidos: ")) << fix.out.toStdString();
}

TEST_F(PostingCommands, OptionsThatCannotBeReadAreRefusedWithTheUsage)
{
    // A --classification value the parser cannot read must end in exit code 2, with the option
    // named on stderr.
    const CliRun r = run({"post", "receivables", "--from", "01/01/2025", "--to", "31/01/2025", "--branch-to", "1",
                          "--classification", "1.2345"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains("--classification")) << r.err.toStdString();
}

}  // namespace
