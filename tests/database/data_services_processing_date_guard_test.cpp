/*
 * Checks processingDateGuard, which decides whether a date may be posted for a branch in a given
 * module. Most modules are first compared with the branch's DataProces in Filial. A module with
 * its own configuration table (Contcfg, Estoqcfg, Faturcfg, Crecfg or Escricfg) is then also
 * compared with that table's Data. The accounting module skips the branch date. Each refusal adds
 * its own message to the Ui, and the guard allows the date only when no message was shown.
 */
#include "database/processing_date_guard.h"
#include "database/table.h"
#include "support/scripted_ui.h"
#include "support/temp_company.h"

#include <gtest/gtest.h>

using testing_support::TempCompany;

namespace {

// Text of the branch-date refusal; the module refusals below name their module instead.
const QString branchMessage = QStringLiteral("Lancamento menor que a data de processamento");
const QString accountingMessage = QStringLiteral("Lançamento na contabilidade menor que a data de processamento");

// All fixture dates fall in March 2024, so a case only needs to give the day.
QDate march(int day)
{
    return QDate(2024, 3, day);
}

// Branch 1 is processed up to 10/03; each module's configuration of branch 1
// holds a later date. Branch 2 has a row only in Contcfg.
class ProcessingDateGuard : public ::testing::Test {
protected:
    void SetUp() override
    {
        addRow("Filial", 1, "DataProces", march(10));
        addRow("Filial", 2, "DataProces", march(10));
        addRow("Contcfg", 1, "Data", march(15));
        addRow("Contcfg", 2, "Data", march(5));
        addRow("Estoqcfg", 1, "Data", march(20));
        addRow("Faturcfg", 1, "Data", march(18));
        addRow("Crecfg", 1, "Data", march(12));
        addRow("Escricfg", 1, "Data", march(25));
    }

    // Inserts a row holding only the branch and one date, which is all the guard reads here.
    void addRow(const char* table, int branch, const char* dateField, const QDate& date)
    {
        db::Table t(company.db(), QString::fromLatin1(table));
        t.open();
        t.insert();
        t.setValue("Filial", branch);
        t.setValue(QString::fromLatin1(dateField), date);
        t.post();
    }

    TempCompany company;
    ScriptedUi ui;
};

TEST_F(ProcessingDateGuard, EachModuleIsHeldToItsOwnDateAndOthersFirstToTheBranchDate)
{
    struct Case {
        const char* module;
        int day;
        QStringList messages;
    };
    // A date equal to the limit passes. For ESTOQUE on day 9, both checks fail and both messages
    // appear, branch first, so a failed branch check does not skip the module check.
    const Case cases[] = {
        {"CONTABILIDADE", 15, {}},
        {"CONTABILIDADE", 14, {accountingMessage}},
        // The accounting module is not held to the branch's DataProces.
        {"CONTABILIDADE", 9, {accountingMessage}},
        {"ESTOQUE", 20, {}},
        {"ESTOQUE", 19, {QStringLiteral("Lançamento no estoque menor que a data de processamento")}},
        {"ESTOQUE", 9, {branchMessage, QStringLiteral("Lançamento no estoque menor que a data de processamento")}},
        {"FATURAMENTO", 18, {}},
        {"FATURAMENTO", 17, {QStringLiteral("Lançamento no faturamento menor que a data de processamento")}},
        {"FINANCEIRO", 12, {}},
        {"FINANCEIRO", 11, {QStringLiteral("Lançamento no financeiro menor que a data de processamento")}},
        {"ESCRITA", 25, {}},
        {"ESCRITA", 24, {QStringLiteral("Lançamento na escrita fiscal menor que a data de processamento")}},
        // A module without a configuration table: only the branch date.
        {"COMPRAS", 10, {}},
        {"COMPRAS", 9, {branchMessage}},
    };
    for (const Case& c : cases) {
        // Messages are cleared for each case so that only that case's output is compared.
        ui.clearMessages();
        const bool allowed = db::processingDateGuard(company.db(), 1, QString::fromLatin1(c.module), march(c.day), ui);
        EXPECT_EQ(allowed, c.messages.isEmpty()) << c.module << " " << c.day;
        EXPECT_EQ(ui.messageTexts(), c.messages) << c.module << " " << c.day;
    }
}

TEST_F(ProcessingDateGuard, AccountingUsesTheBranchRowOfContcfgElseItsFirstRow)
{
    // Branch 2 is held to its own Contcfg date, 05/03, not branch 1's 15/03.
    EXPECT_TRUE(db::processingDateGuard(company.db(), 2, "CONTABILIDADE", march(5), ui));
    EXPECT_FALSE(db::processingDateGuard(company.db(), 2, "CONTABILIDADE", march(4), ui));
    // Branch 3 has no row: the first row (branch 1, 15/03) is used.
    EXPECT_TRUE(db::processingDateGuard(company.db(), 3, "CONTABILIDADE", march(15), ui));
    EXPECT_FALSE(db::processingDateGuard(company.db(), 3, "CONTABILIDADE", march(14), ui));
    // Only the two refused calls added messages.
    EXPECT_EQ(ui.messageTexts(), QStringList({accountingMessage, accountingMessage}));
}

TEST_F(ProcessingDateGuard, MissingRowOrNullDateHasNothingToCompare)
{
    // Branch 2 has no Estoqcfg row, and its DataProces is cleared here.
    db::Table filial(company.db(), "Filial");
    filial.open();
    ASSERT_TRUE(filial.findKey({2}));
    filial.edit();
    filial.clear("DataProces");
    filial.post();

    // Branch 2 has no Estoqcfg row and its DataProces is now null, so even 01/01/2000 is allowed
    // without any message.
    EXPECT_TRUE(db::processingDateGuard(company.db(), 2, "ESTOQUE", QDate(2000, 1, 1), ui));
    EXPECT_TRUE(ui.messages().empty());
}

}  // namespace
