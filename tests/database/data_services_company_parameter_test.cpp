/*
 * Checks reading a named company parameter for a branch from the ParametrosEmpresa table. SetUp
 * stores rows for branches 1 and 2, one of them with a name containing a quote.
 * readCompanyParameter returns the value stored for the given branch, or an empty text when no row
 * matches. An engine failure is shown through the Ui as an error, and the read then gives an empty
 * text.
 */
#include "database/company_parameters.h"
#include "database/table.h"
#include "support/scripted_ui.h"
#include "support/temp_company.h"

#include <gtest/gtest.h>

using testing_support::TempCompany;

namespace {

class CompanyParameter : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each add inserts and posts its row, so all rows exist before any test reads them.
        db::Table table(company.db(), "ParametrosEmpresa");
        table.open();
        add(table, 2, "DirImpTmp", "/spool/filial2");
        add(table, 1, "DirImpTmp", "/spool/filial1");
        add(table, 1, "Conta d'Agua", "valor com aspa");
    }

    static void add(db::Table& table, int branch, const char* name, const char* value)
    {
        table.insert();
        table.setValue("Filial", branch);
        table.setValue("NomeParametro", QString::fromUtf8(name));
        table.setValue("ValorStr", QString::fromUtf8(value));
        table.post();
    }

    TempCompany company;
    ScriptedUi ui;
};

TEST_F(CompanyParameter, ReadsTheBranchRowOrAnyBranchRow)
{
    struct Case {
        QString branch;
        QString name;
        QString expected;
    };
    // Branch 3 and an unknown name both give an empty text. The "-ZERO-" branch still finds the
    // row stored for branch 1. The last two rows check that quote and SQL-like text are matched
    // literally.
    const Case cases[] = {
        {"1", "DirImpTmp", "/spool/filial1"},
        {"2", "DirImpTmp", "/spool/filial2"},
        {"3", "DirImpTmp", ""},
        {"1", "Outro", ""},
        {"-ZERO-", "Conta d'Agua", "valor com aspa"},
        {"1", "Conta d'Agua", "valor com aspa"},
        {"2", "Conta d'Agua", ""},
        // A name is a value, never statement text.
        {db::anyBranch, "x' or NomeParametro<>'", ""},
        {"1 or 1=1", "DirImpTmp", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(db::readCompanyParameter(company.db(), c.branch, c.name, ui), c.expected)
            << c.branch.toStdString() << " " << c.name.toStdString();
    // Not finding a parameter is not an error, so no message is shown.
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(CompanyParameter, EngineErrorIsShownAndGivesEmpty)
{
    // Dropping the table makes the read fail inside the engine.
    company.db().dropTable(QStringLiteral("ParametrosEmpresa"));

    EXPECT_EQ(db::readCompanyParameter(company.db(), "1", "DirImpTmp", ui), QString());
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.lastMessage().shown, ScriptedUi::Shown::Error);
    EXPECT_TRUE(ui.lastMessage().text.startsWith(QStringLiteral("Erro na leitura de parametro : ")))
        << ui.lastMessage().text.toStdString();
    // The prefix is 31 characters long, so a longer text shows the engine's detail was appended.
    EXPECT_GT(ui.lastMessage().text.size(), 31);
}

}  // namespace
