// The cash and invoice postings from the command line on a demo
// installation: counts printed, replaces that replace, and a second model-1
// run that refuses to double the books unless --again is given.

#include "support/cli_process.h"
#include "support/demo_installation_suite.h"

#include <gtest/gtest.h>

namespace {

using testing_support::CliRun;

// Each test drives the command-line tool against the demo installation and then reads the tables
// back through the tool's own sql command.
class InvoicePostCommand : public testing_support::DemoInstallationSuite<InvoicePostCommand> {
public:
    static constexpr int demoLines = 2000;
    static QProcessEnvironment environment() { return {}; }

protected:
    // Puts the installation home, company 1, branch 1 and --yes before the test's own arguments,
    // so each test gives only the command and its options.
    static CliRun run(const QStringList& arguments)
    {
        return testing_support::runCli(QStringList{"--home", home(), "--company", "1", "--branch", "1", "--yes"} +
                                       arguments);
    }
    // Returns the second non-empty output line, the first being the column header.
    // QStringList::value yields an empty string when no row comes back, and toInt reads that as 0.
    static QString answer(const QString& statement)
    {
        const CliRun r = run({"sql", statement});
        // EXPECT rather than ASSERT, because this helper returns a value and the calling test
        // carries on to report the result.
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        return r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts).value(1);
    }
    static QString account(const QString& name)
    {
        return answer(QStringLiteral("Select Cod_Reduz from Contas where Filial = 1 and Nome = '%1'").arg(name));
    }
    static int lines(int type)
    {
        return answer(QStringLiteral("Select count(*) from Loteictb where Filial = 1 and Tipo_Lote = %1").arg(type))
            .toInt();
    }
    // Counts the batches of one type whose debits (D_C = 0) minus credits differ by more than
    // 0.00001, so rounding noise below that is ignored. A batch with 510.00 of debits and 509.99
    // of credits nets 0.01 and is counted.
    static QString unbalancedBatches(int type)
    {
        return answer(QStringLiteral("Select count(*) from (Select Num_Lote from Loteictb where Filial = 1 and "
                                     "Tipo_Lote = %1 group by Num_Lote having abs(sum(case when D_C = 0 then "
                                     "Vlr_Contab else -Vlr_Contab end)) > 0.00001) t")
                          .arg(type));
    }
    // The whole of 2025, written in day/month/year form.
    static const inline QStringList year{"--from", "01/01/2025", "--to", "31/12/2025"};
};

TEST_F(InvoicePostCommand, CashTwiceReplacesItsLines)
{
    // The cash posting needs --account, and the account is looked up by name in the demo data.
    const QStringList command = QStringList{"post", "cash"} + year + QStringList{"--account", account("CAIXA GERAL")};
    const CliRun first = run(command);
    ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
    const int written = lines(5);
    EXPECT_GT(written, 0);
    // The printed count must equal exactly the number of type-5 lines in the table.
    EXPECT_TRUE(first.out.contains(QStringLiteral("Lançamentos gravados: %1 em ").arg(written)))
        << first.out.toStdString();
    // The same command run again must report the first run's lines as replaced and leave the count
    // unchanged, so the old lines are removed rather than added to.
    const CliRun second = run(command);
    ASSERT_EQ(second.exitCode, 0) << second.err.toStdString();
    EXPECT_TRUE(second.out.contains(QStringLiteral("Lançamentos anteriores substituídos: %1").arg(written)));
    EXPECT_EQ(lines(5), written);
}

TEST_F(InvoicePostCommand, Model1RefusesToPostTheSameInvoicesTwiceUnlessAgain)
{
    const QStringList command =
        QStringList{"post", "invoices-1"} + year + QStringList{"--account", account("CAIXA GERAL")};
    const CliRun first = run(command);
    ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
    const int written = lines(6);
    EXPECT_GT(written, 0);
    EXPECT_EQ(unbalancedBatches(6), "0");

    const CliRun second = run(command);
    // An identical model-1 run exits 1, writes 0 lines in 0 batches and points to --again, leaving
    // the table as it was.
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_TRUE(second.out.contains("Lançamentos gravados: 0 em 0 lotes")) << second.out.toStdString();
    EXPECT_TRUE(second.out.contains("--again"));
    EXPECT_EQ(lines(6), written);

    // With --again the lines are added to the existing ones rather than replacing them, so the
    // count doubles.
    const CliRun again = run(command + QStringList{"--again"});
    EXPECT_EQ(again.exitCode, 0) << again.err.toStdString();
    EXPECT_EQ(lines(6), 2 * written);
}

TEST_F(InvoicePostCommand, Models2And3WriteBalancedDayBatchesAndReplaceThem)
{
    const QString resale = account("VENDAS DE MERCADORIAS A PRAZO");
    const QString stock = account("MERCADORIAS PARA REVENDA");
    const QString services = account("RECEITA DE SERVICOS PRESTADOS");
    const QStringList model2 =
        QStringList{"post", "invoices-2"} + year +
        QStringList{"--resale-5102-cash", resale,   "--resale-5102-term",  resale,  "--sales-5101-cash",   resale,
                    "--sales-5101-term",  resale,   "--entries-1102-cash", stock,   "--entries-1102-term", stock,
                    "--labour-cash",      services, "--labour-term",       services};
    // Model 2 runs twice and must succeed both times; the count after both runs is the baseline
    // for the next step.
    for (int time = 1; time <= 2; ++time) {
        const CliRun r = run(model2);
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    }
    const int model2Lines = lines(2);
    EXPECT_GT(model2Lines, 0);

    const QStringList model3 =
        QStringList{"post", "service-orders"} + year + QStringList{"--labour-cash", services, "--labour-term", services,
                                                                   "--parts-cash",  resale,   "--parts-term",  resale};
    for (int time = 1; time <= 2; ++time) {
        const CliRun r = run(model3);
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    }
    EXPECT_GT(lines(2), model2Lines);
    // Only service-order lines carry Marcacao 'OO', and they must account for the whole growth
    // over the baseline. So two model-3 runs neither touched model 2's lines nor doubled their
    // own.
    EXPECT_EQ(answer("Select count(*) from Loteictb where Filial = 1 and Tipo_Lote = 2 and Marcacao = 'OO'").toInt(),
              lines(2) - model2Lines);
    EXPECT_EQ(unbalancedBatches(2), "0");
    // No line may be left without an account, so every box given on the command line reached its
    // lines.
    EXPECT_EQ(answer("Select count(*) from Loteictb where Filial = 1 and Cod_Reduz = 0"), "0");
}

TEST_F(InvoicePostCommand, BadOptionsAreUsageErrors)
{
    // The four cases are cash without --account, invoices-2 with --again and no box accounts, a 31
    // February start date, and an unknown posting name. Each must exit with code 2.
    for (const QStringList& arguments :
         {QStringList{"post", "cash", "--from", "01/01/2025", "--to", "31/01/2025"},
          QStringList{"post", "invoices-2", "--from", "01/01/2025", "--to", "31/01/2025", "--again"},
          QStringList{"post", "service-orders", "--from", "31/02/2025", "--to", "31/03/2025"},
          QStringList{"post", "nothing"}})
        EXPECT_EQ(run(arguments).exitCode, 2) << arguments.join(' ').toStdString();
}

}  // namespace
