#pragma once

#include "chart/chart_listing_fixture.h"
#include "common/money.h"
#include "common/month.h"

#include <QDate>

// Shared by the tests of the general ledger, the journal book and the cash
// book: a report printer on branch 1 (see ListingFixture) with a small chart
// and entry lines whose figures can be followed by hand.
struct BooksFixture : ListingFixture {
    explicit BooksFixture(int linesPerPage = 66) : ListingFixture(linesPerPage) {}

    struct Entry {
        qint64 batch = 1;
        int type = 1;
        QDate date;
        qint64 account = 0;
        bool credit = false;
        QString amount;  // "1.234,56"
        QString history;
        QString cheque;
        qint64 business = 0;
        QString dollar = QStringLiteral("0");
        int branch = 1;
    };

    void addEntry(const Entry& e)
    {
        testing_support::addRow(company.db(), QStringLiteral("Loteictb"),
                                {{"Filial", e.branch},
                                 {"Num_Lote", e.batch},
                                 {"Tipo_Lote", e.type},
                                 {"Dt_Movim", e.date},
                                 {"Ano_Mes", monthKeyOf(e.date)},
                                 {"Cod_Reduz", e.account},
                                 {"D_C", e.credit ? 1 : 0},
                                 {"Vlr_Contab", Money::parse(e.amount).value().toDouble()},
                                 {"Vlr_Dolar", Money::parse(e.dollar).value().toDouble()},
                                 {"Historico", e.history},
                                 {"Cheque", e.cheque},
                                 {"CodNegocio", e.business}});
    }

    void addBalance(const QString& month, qint64 account, const QString& debit, const QString& credit,
                    qint64 business = 0)
    {
        testing_support::addRow(company.db(), QStringLiteral("Slcon"),
                                {{"Filial", 1},
                                 {"Ano_Mes", month},
                                 {"Cod_Reduz", account},
                                 {"CodNegocio", business},
                                 {"Sld_DebVlr", Money::parse(debit).value().toDouble()},
                                 {"Sld_CreVlr", Money::parse(credit).value().toDouble()},
                                 {"Sld_DebDol", 0.0},
                                 {"Sld_CreDol", 0.0}});
    }

    // Five accounts of branch 1: 1 CAIXA GERAL, 2 BANCO DO BRASIL S/A, 3
    // CLIENTES DIVERSOS, 4 FORNECEDORES NACIONAIS, 5 RECEITA DE VENDAS.
    void addBookChart()
    {
        addAccount(1, "CAIXA GERAL", "01.001.001.001.0001.000001.000001.000001");
        addAccount(2, "BANCO DO BRASIL S/A", "01.001.001.002.0002.000001.000001.000001");
        addAccount(3, "CLIENTES DIVERSOS", "01.001.002.003.0001.000001.000001.000001");
        addAccount(4, "FORNECEDORES NACIONAIS", "02.003.009.015.0001.000001.000001.000001");
        addAccount(5, "RECEITA DE VENDAS", "03.001.001.001.0001.000001.000001.000001");
    }

    // The chart, balances at the end of 12/2024 (CAIXA GERAL 500,00 D,
    // CLIENTES DIVERSOS 700,00 D, FORNECEDORES NACIONAIS 90,00 D of
    // business 7) and the entries of January and February 2025:
    //   batch 1-1  02/01 CAIXA D 1.000,00 / RECEITA C 1.000,00 (US$ 200,00)
    //   batch 2-1  02/01 BANCO D 300,00 / CAIXA C 300,00
    //   batch 3-2  15/01 cheque 123: BANCO C 100,00 + 50,00 + 25,00 /
    //              FORNECEDORES D 175,00 (business 7)
    //   batch 4-1  03/02 CAIXA D 0 "RECEBIMENTO DO CLIENTE" then CAIXA D
    //              200,00 "PARCELA 2 NF 11" / CLIENTES C 200,00
    //   batch 12-1 20/02 CAIXA D 40,00 / RECEITA C 40,00
    void addBookEntries()
    {
        addBookChart();
        addBalance("202412", 1, "500", "0");
        addBalance("202412", 3, "700", "0");
        addBalance("202412", 4, "90", "0", 7);
        const QDate jan2(2025, 1, 2);
        const QDate jan15(2025, 1, 15);
        const QDate feb3(2025, 2, 3);
        const QDate feb20(2025, 2, 20);
        addEntry({1, 1, jan2, 1, false, "1.000,00", "VENDA A VISTA NF 10", {}, 0, "200"});
        addEntry({1, 1, jan2, 5, true, "1.000,00", "VENDA A VISTA NF 10", {}, 0, "200"});
        addEntry({2, 1, jan2, 2, false, "300,00", "DEPOSITO"});
        addEntry({2, 1, jan2, 1, true, "300,00", "DEPOSITO"});
        addEntry({3, 2, jan15, 2, true, "100,00", "PAGAMENTO FORNECEDOR", "123"});
        addEntry({3, 2, jan15, 2, true, "50,00", "PAGAMENTO FORNECEDOR", "123"});
        addEntry({3, 2, jan15, 2, true, "25,00", "PAGAMENTO FORNECEDOR", "123"});
        addEntry({3, 2, jan15, 4, false, "175,00", "PAGAMENTO FORNECEDOR", "123", 7});
        addEntry({4, 1, feb3, 1, false, "0", "RECEBIMENTO DO CLIENTE"});
        addEntry({4, 1, feb3, 1, false, "200,00", "PARCELA 2 NF 11"});
        addEntry({4, 1, feb3, 3, true, "200,00", "PARCELA 2 NF 11"});
        addEntry({12, 1, feb20, 1, false, "40,00", "VENDA A VISTA NF 12"});
        addEntry({12, 1, feb20, 5, true, "40,00", "VENDA A VISTA NF 12"});
    }
};
