// The balance update from the command line on a demo installation, checked
// against the lines by a query of its own: every month's row of an account
// and business holds the cumulative sums of its lines, each cut to cents.

#include "support/cli_process.h"
#include "support/demo_installation_suite.h"

#include <gtest/gtest.h>

namespace {

using testing_support::CliRun;

class BalanceCommands : public testing_support::DemoInstallationSuite<BalanceCommands> {
public:
    static constexpr int demoLines = 3000;
    static QProcessEnvironment environment() { return {}; }

protected:
    static CliRun run(const QStringList& arguments)
    {
        return testing_support::runCli(QStringList{"--home", home(), "--company", "1", "--branch", "1", "--yes"} +
                                       arguments);
    }
    // The rows of a one-column answer of the sql command, heading left out.
    static QStringList answer(const QString& statement)
    {
        const CliRun r = run({"sql", statement});
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        return r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(1);
    }
};

// Whole cents of one side of the lines of the row's account and business up
// to the row's month, every line cut to cents on its own.
QString cumulativeCents(const QString& side)
{
    return QStringLiteral("(Select coalesce(sum(cast(round(i.Vlr_Contab * 10000) as integer) / 100), 0) from "
                          "Loteictb i where i.Filial = 1 and i.Cod_Reduz = s.Cod_Reduz and coalesce(i.CodNegocio, "
                          "0) = s.CodNegocio and i.Ano_Mes <= s.Ano_Mes and %1)")
        .arg(side);
}

TEST_F(BalanceCommands, TheYearsUpdateLeavesTheCumulativeSumsOfTheLinesCutToCents)
{
    const CliRun update = run({"balances", "update", "--from", "01/2025", "--to", "12/2025"});
    ASSERT_EQ(update.exitCode, 0) << update.err.toStdString();
    EXPECT_TRUE(update.out.contains("Meses atualizados: 12")) << update.out.toStdString();

    const QStringList rows =
        answer(QStringLiteral("Select count(*) as n from Slcon s where s.Filial = 1 and s.Ano_Mes between '202501' and "
                              "'202512' and (cast(round(s.Sld_DebVlr * 100) as integer) <> %1 or "
                              "cast(round(s.Sld_CreVlr * 100) as integer) <> %2)")
                   .arg(cumulativeCents("i.D_C = 0"), cumulativeCents("i.D_C <> 0")));
    EXPECT_EQ(rows, QStringList{"0"}) << "rows that differ from their lines";
    EXPECT_EQ(answer("Select count(*) as n from Loteictb i where i.Filial = 1 and i.Cod_Reduz <> 0 and not exists "
                     "(Select 1 from Slcon s where s.Filial = 1 and s.Ano_Mes = '202512' and s.Cod_Reduz = "
                     "i.Cod_Reduz and s.CodNegocio = coalesce(i.CodNegocio, 0))"),
              QStringList{"0"})
        << "lines whose account and business have no row in the last month";
    EXPECT_NE(answer("Select count(*) as n from Slcon where Filial = 1 and Ano_Mes = '202506'"), QStringList{"0"});
}

TEST_F(BalanceCommands, AReversedRangeExitsWithOneAndSaysSo)
{
    const CliRun update = run({"balances", "update", "--from", "12/2025", "--to", "01/2025"});
    EXPECT_EQ(update.exitCode, 1);
    EXPECT_TRUE(update.err.contains("anterior ao mês inicial") || update.out.contains("anterior ao mês inicial"))
        << update.err.toStdString();
}

}  // namespace
