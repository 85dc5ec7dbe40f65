#include "support/cli_process.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using testing_support::CliRun;
using testing_support::runCli;

// A fresh demo installation per test: the commands change the chart.
class ChartCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        const CliRun demo = runCli({"--home", home_.path(), "demo", "--lines", "200"});
        ASSERT_EQ(demo.exitCode, 0) << demo.err.toStdString();
    }

    CliRun run(const QStringList& arguments)
    {
        return runCli(QStringList{"--home", home_.path(), "--company", "1"} + arguments);
    }

    QStringList query(const QString& statement)
    {
        const CliRun r = run({"sql", statement});
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        return r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(1);
    }

    QTemporaryDir home_;
};

TEST_F(ChartCommands, ContractAccountsCreatesTheSixAccountsOnceWithTheClassificationsGiven)
{
    const CliRun first =
        run({"--branch", "1", "contract-accounts", "--classification", "juros=020030040050006",
             "--classification", "6=039998997996999"});
    ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
    EXPECT_TRUE(first.out.contains("Clientes de contrato: 8")) << first.out.toStdString();

    const QStringList accounts = query(
        "Select Cod_Reduz, Nome, Nivel1, Nivel2, Nivel5, Nivel6 from Contas where Filial = 1 and Cod_Reduz in "
        "(900001, 910001, 920001, 930001, 940001, 960001) order by Cod_Reduz");
    ASSERT_EQ(accounts.size(), 6);
    const QString name = accounts[0].section('|', 1, 1);
    EXPECT_EQ(accounts[1], "910001|(-)" + name + "|02|003|0006|910001");
    EXPECT_EQ(accounts[2], "920001|(-)" + name + "|01|001|0001|920001");
    EXPECT_EQ(accounts[5], "960001|" + name + "|03|999|6999|960001");

    const CliRun second = run({"--branch", "1", "contract-accounts"});
    ASSERT_EQ(second.exitCode, 0) << second.err.toStdString();
    EXPECT_TRUE(second.out.contains("Contas criadas: 0")) << second.out.toStdString();
}

TEST_F(ChartCommands, ChartTransferMakesTheDestinationChartEqualInTheCopiedFields)
{
    const CliRun r = run({"--branch", "1", "chart-transfer", "--to", "9"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();

    const QString fields = "Cod_Reduz, Nome, Balancete, CodCon, Des_Conta, Nivel, Cod_Lan, NivelT, SaiBalanco, "
                           "SaiDemo, Nivel1, Nivel2, Nivel3, Nivel4, Nivel5, Nivel6, NivDemo1, NivDemo2, NivDemo3, "
                           "NivDemo4, ContraP, Cod_Icm, Cod_Ipi, Classif_Aux";
    const QStringList source = query("Select " + fields + " from Contas where Filial = 1 order by Cod_Reduz");
    EXPECT_GT(source.size(), 100);
    EXPECT_EQ(query("Select " + fields + " from Contas where Filial = 9 order by Cod_Reduz"), source);
    for (int level = 1; level <= 5; ++level) {
        const QString statement = QStringLiteral("Select Nivel%1, Descric%1, Classif_Aux%1 from Conniv%1 "
                                                 "where Filial = %2 order by Nivel%1");
        EXPECT_EQ(query(statement.arg(level).arg(9)), query(statement.arg(level).arg(1))) << level;
    }
}

TEST_F(ChartCommands, BadArgumentsAreUsageErrors)
{
    EXPECT_EQ(run({"--branch", "1", "chart-transfer"}).exitCode, 2);
    EXPECT_EQ(run({"--branch", "1", "chart-transfer", "--to", "0"}).exitCode, 2);
    EXPECT_EQ(run({"--branch", "1", "contract-accounts", "--classification", "7=010010010010001"}).exitCode, 2);
    EXPECT_EQ(run({"--branch", "1", "contract-accounts", "--classification", "iof=0100"}).exitCode, 2);
    const CliRun missing = run({"--branch", "5", "chart-transfer", "--to", "9"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.contains("Filial 5 não cadastrada.")) << missing.err.toStdString();
}

} // namespace
