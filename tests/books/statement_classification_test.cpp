#include "books/statement_classification.h"

#include "income_statement_fixture.h"
#include "support/query_rows.h"

#include <gtest/gtest.h>

namespace {

QStringList branch2Rows(IncomeStatementFixture& f)
{
    QStringList rows;
    rows << testing_support::queryRows(f.company.db(), "Select Cod_Reduz, Nome, NivDemo1, NivDemo2, NivDemo3 "
                                                       "from Contas where Filial = 2 order by Cod_Reduz");
    rows << testing_support::queryRows(f.company.db(),
                                       "Select Nivel2, Descric2 from Conniv2 where Filial = 2 order by Nivel2");
    rows << testing_support::queryRows(f.company.db(),
                                       "Select Nivel3, Descric3 from Conniv3 where Filial = 2 order by Nivel3");
    return rows;
}

// Branch 1 (the origin) has the fixture's statement accounts and lines and
// its own line "950"; branch 2 has CAIXA DA OUTRA FILIAL (9), VENDAS A VISTA
// (20, unclassified) and its own description of the standard line "800".
TEST(StatementClassification, InstallsTheStandardLinesCopiesTheClassificationAndASecondRunChangesNothing)
{
    IncomeStatementFixture f;
    f.addLevel(3, "950", "LINHA PROPRIA");
    f.addLevel(3, "100", "ABAIXO DE 800");
    f.addLevel(2, "800", "MINHA RECEITA", {}, 2);
    f.addAccount(20, "VENDAS A VISTA", TrialBalanceFixture::levels("03.001.001.001.0000"), "S", {}, 2);

    const books::ClassificationCopyOutcome first = books::copyStatementClassification(f.company.db(), f.ui, 1, 2);
    const QStringList afterFirst = branch2Rows(f);
    // 8 of the 9 standard Conniv2 lines (800 is there), the 23 Conniv3 ones,
    // and the origin's own "950"; the 7 result accounts; 20 copied, the
    // other origin accounts (1..8 of the trial balance chart, 21..27) missing.
    EXPECT_EQ(first.levelRowsAdded, 8 + 23 + 1);
    EXPECT_EQ(first.accountsAdded, 7);
    EXPECT_EQ(first.accountsCopied, 1);
    EXPECT_TRUE(f.ui.hasMessage(books::accountNotRegisteredMessage(21)));
    EXPECT_TRUE(afterFirst.contains("20|VENDAS A VISTA|03|800|800"));
    EXPECT_TRUE(afterFirst.contains("800|MINHA RECEITA"));
    EXPECT_TRUE(afterFirst.contains("806|Lucro / Prejuizo Liq. Trimestre|05|830|"));
    EXPECT_TRUE(afterFirst.contains("905|Provisao P/ Imp; Renda"));
    EXPECT_TRUE(afterFirst.contains("950|LINHA PROPRIA"));
    EXPECT_FALSE(afterFirst.contains("100|ABAIXO DE 800"));
    EXPECT_TRUE(f.ui.progressTexts().contains("Transferindo Contas :20"));

    const books::ClassificationCopyOutcome second = books::copyStatementClassification(f.company.db(), f.ui, 1, 2);
    EXPECT_EQ(second.levelRowsAdded, 0);
    EXPECT_EQ(second.accountsAdded, 0);
    EXPECT_EQ(branch2Rows(f), afterFirst);
}

}  // namespace
