#pragma once

#include "database/query.h"
#include "trial_balance_fixture.h"

// The trial balance fixture with a small statement classification of
// branch 1 (none of the trial balance accounts is in the statement):
//
//  code  account                 NivDemo      SaiDemo  03/2025 (02/2025)
//    20  VENDAS A VISTA          03.800.800   S        C 1.000,00 (C 500,00)
//    21  VENDAS ESPECIAIS        03.800.900   S        C 200,00   level 3 "900" has no description
//    22  ICMS SOBRE VENDAS       03.805.825   S        D 180,00
//    26  LUCRO BRUTO APURADO     03.810.000   S        no figure, kept for its "000"
//    23  CUSTO DAS MERCADORIAS   03.810.845   S        D 600,00
//    24  CONTA FORA DA DRE       03.810.845   N        D 50,00
//    25  CONTA ZERADA            03.810.845   S        no figure
//    27  RECEITA FINANCEIRA      05.840.880   S        C 30,00
// The counterpart of every line is CAIXA (1), outside the statement.
struct IncomeStatementFixture : TrialBalanceFixture {
    IncomeStatementFixture()
    {
        addLevel(1, "03", "RESULTADO");
        addLevel(1, "05", "NAO OPERACIONAL");
        addLevel(2, "800", "Receita Operacional Bruta");
        addLevel(2, "805", "Receita Liquida");
        addLevel(2, "810", "Lucro Bruto");
        addLevel(2, "840", "Lucros e Perdas");
        addLevel(3, "800", "Vendas a Vista");
        addLevel(3, "825", "Icms");
        addLevel(3, "845", "Custo Merc. Vendidas");
        addLevel(3, "880", "Receitas Nao Operacionais");
        addStatementAccount(20, "VENDAS A VISTA", "03800800");
        addStatementAccount(21, "VENDAS ESPECIAIS", "03800900");
        addStatementAccount(22, "ICMS SOBRE VENDAS", "03805825");
        addStatementAccount(26, "LUCRO BRUTO APURADO", "03810000");
        addStatementAccount(23, "CUSTO DAS MERCADORIAS", "03810845");
        addStatementAccount(24, "CONTA FORA DA DRE", "03810845", "N");
        addStatementAccount(25, "CONTA ZERADA", "03810845");
        addStatementAccount(27, "RECEITA FINANCEIRA", "05840880");
    }

    void addStatementAccount(int code, const QString& name, const QString& statement, const QString& inStatement = "S")
    {
        addAccount(code, name, levels("03.001.001.001.0000"));
        db::Query q(company.db(), "Update Contas set NivDemo1 = :N1, NivDemo2 = :N2, NivDemo3 = :N3, SaiDemo = :S "
                                  "where Filial = 1 and Cod_Reduz = :Codigo");
        q.bind("N1", statement.left(2));
        q.bind("N2", statement.mid(2, 3));
        q.bind("N3", statement.mid(5, 3));
        q.bind("S", inStatement);
        q.bind("Codigo", code);
        q.exec();
    }

    void addStatementFigures()
    {
        addEntry(QDate(2025, 2, 10), 1, 20, 500);
        addEntry(QDate(2025, 3, 3), 1, 20, 1000);
        addEntry(QDate(2025, 3, 4), 1, 21, 200);
        addEntry(QDate(2025, 3, 5), 22, 1, 180);
        addEntry(QDate(2025, 3, 6), 23, 1, 600);
        addEntry(QDate(2025, 3, 7), 24, 1, 50);
        addEntry(QDate(2025, 3, 8), 1, 27, 30);
        updateBalances("202502", "202503");
    }
};
