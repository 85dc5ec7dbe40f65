#include "chart/chart_transfer.h"

#include "database/table.h"
#include "support/company_session.h"
#include "support/sign_on_fixture.h"

#include <gtest/gtest.h>

using chart::ChartTransfer;
using chart::ChartTransferParameters;

namespace {

struct TransferFixture : testing_support::CompanySession {
    void addAccount(int branch, int code, const QString& name, const QVariantMap& more = {})
    {
        testing_support::FieldValues values{{"Filial", branch}, {"Cod_Reduz", code}, {"Nome", name}};
        for (auto it = more.begin(); it != more.end(); ++it)
            values.append({it.key(), it.value()});
        testing_support::addRow(company.db(), "Contas", values);
    }

    void addLevel(int level, int branch, const QString& code, const QString& description, const QString& aux = {})
    {
        testing_support::addRow(company.db(), QStringLiteral("Conniv%1").arg(level),
                                {{"Filial", branch},
                                 {QStringLiteral("Nivel%1").arg(level), code},
                                 {QStringLiteral("Descric%1").arg(level), description},
                                 {QStringLiteral("Classif_Aux%1").arg(level), aux}});
    }

    // The account (branch, code); fails the test when it is missing.
    QVariantMap account(int branch, int code)
    {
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

    QString levelDescription(int level, int branch, const QString& code)
    {
        db::Table t(company.db(), QStringLiteral("Conniv%1").arg(level));
        t.open();
        if (!t.findKey({branch, code}))
            return QStringLiteral("<missing>");
        return t.asString(QStringLiteral("Descric%1").arg(level)) + "|"
            + t.asString(QStringLiteral("Classif_Aux%1").arg(level));
    }
};

QVariantMap fullAccount(const QString& level1)
{
    return {{"Balancete", "N"},  {"CodCon", 12.5},       {"Des_Conta", "Segunda"}, {"Nivel", 3},
            {"Cod_Lan", "L1"},   {"NivelT", "T"},        {"SaiBalanco", "S"},      {"SaiDemo", "N"},
            {"Nivel1", level1},  {"Nivel2", "002"},      {"Nivel3", "003"},        {"Nivel4", "004"},
            {"Nivel5", "0005"},  {"Nivel6", "000006"},   {"Nivel7", "000007"},     {"Nivel8", "000008"},
            {"NivDemo1", "09"},  {"NivDemo2", "010"},    {"NivDemo3", "011"},      {"NivDemo4", "012"},
            {"ContraP", 55},     {"Cod_Icm", 66},        {"Cod_Ipi", 77},          {"Classif_Aux", "1.2.3"},
            {"VidaUtil", 60},    {"Cod_CCusto", "CC1"},  {"CreditaIcms", true},    {"ContaReferencialSped", "1.01"},
            {"DataCad", QDate(2010, 3, 15)}};
}

TEST(ChartTransfer, CopiesTheListedFieldsOverAnExistingAccountAndCreatesTheMissingOnes)
{
    TransferFixture f;
    f.addAccount(1, 100, "Caixa geral", fullAccount("01"));
    f.addAccount(1, 200, "Bancos", fullAccount("02"));
    f.addAccount(9, 100, "Nome antigo",
                 {{"Nivel1", "07"}, {"Nivel7", "000070"}, {"VidaUtil", 12}, {"Cod_CCusto", "OLD"}});
    f.addAccount(9, 300, "Só no destino");

    ChartTransfer transfer(f.session, f.ui);
    ASSERT_TRUE(transfer.run(ChartTransferParameters{9}));
    EXPECT_EQ(transfer.accountsWritten(), 2);

    const QVariantMap source = f.account(1, 100);
    const QVariantMap overwritten = f.account(9, 100);
    for (const QString& field : ChartTransfer::copiedAccountFields()) {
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
    EXPECT_TRUE(created.value("Nivel7").isNull());
    EXPECT_TRUE(created.value("Cod_CCusto").isNull());
    EXPECT_TRUE(created.value("DataCad").isNull());
    EXPECT_TRUE(created.value("CreditaIcms").isNull());

    EXPECT_EQ(f.account(9, 300).value("Nome").toString(), "Só no destino");
    EXPECT_TRUE(f.ui.progressTexts().contains("Transferindo contas 100"));
    EXPECT_TRUE(f.ui.progressTexts().contains("Transferindo contas 200"));
}

TEST(ChartTransfer, LevelsOneToFiveAreCreatedOrOverwrittenAndSixIsNot)
{
    TransferFixture f;
    for (int level = 1; level <= 5; ++level)
        f.addLevel(level, 1, level == 5 ? "0001" : QStringLiteral("01").rightJustified(level == 1 ? 2 : 3, '0'),
                   QStringLiteral("Nível %1").arg(level), QStringLiteral("A%1").arg(level));
    f.addLevel(6, 1, "000001", "Seis");
    f.addLevel(1, 9, "01", "Antigo", "X");
    f.addLevel(1, 9, "05", "Só no destino");

    ChartTransfer transfer(f.session, f.ui);
    transfer.run(ChartTransferParameters{9});
    EXPECT_EQ(transfer.levelRowsWritten(), 5);
    EXPECT_EQ(f.levelDescription(1, 9, "01"), "Nível 1|A1");
    EXPECT_EQ(f.levelDescription(2, 9, "001"), "Nível 2|A2");
    EXPECT_EQ(f.levelDescription(5, 9, "0001"), "Nível 5|A5");
    EXPECT_EQ(f.levelDescription(6, 9, "000001"), "<missing>");
    EXPECT_EQ(f.levelDescription(1, 9, "05"), "Só no destino|");
    EXPECT_TRUE(f.ui.progressTexts().contains("Transferindo nivel 3 001"));
}

TEST(ChartTransfer, DestinationZeroDoesNothing)
{
    TransferFixture f;
    f.addAccount(1, 100, "Caixa");
    ChartTransfer transfer(f.session, f.ui);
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
    held.edit();

    f.ui.expectOkCancel("Existe outro usuário alterando este registro", false);
    ChartTransfer transfer(f.session, f.ui);
    transfer.run(ChartTransferParameters{9});
    EXPECT_EQ(transfer.rowsLeftUnchanged(), 1);
    held.cancel();
    EXPECT_EQ(f.account(9, 100).value("Nome").toString(), "Em uso");
    EXPECT_EQ(f.account(9, 200).value("Nome").toString(), "Bancos");
}

} // namespace
