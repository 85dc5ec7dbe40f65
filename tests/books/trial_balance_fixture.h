#pragma once

#include "chart/chart_listing_fixture.h"
#include "common/month.h"

#include <QDate>

#include <map>
#include <tuple>

// The listing fixture with the small chart every trial balance test reads:
// two level-1 groups of branch 1, a level-5 group "0000" and one with a
// description, an account marked "N", one without any figure, and one of
// branch 2. Its entry lines (all of business 1 unless given) are summed
// into Slcon rows as the balance update leaves them: for each month, the
// totals of every line up to its end by account and business (the balance
// update itself is tested with the balances; the command-line test of the
// trial balance runs it).
//
//  code  account                 levels                   Balancete
//     1  CAIXA GERAL             01.001.001.001.0000      S
//     2  BANCO DO BRASIL         01.001.001.002.0002      S
//     3  CLIENTES DIVERSOS       01.001.002.003.0000      S
//     4  CONTA INATIVA           01.001.002.003.0000      N
//     5  CONTA SEM MOVIMENTO     01.001.002.003.0000      S
//     7  FORNECEDORES NACIONAIS  02.003.009.015.0000      S
//     8  RECEITA DE VENDAS       04.001.001.001.0000      S
struct TrialBalanceFixture : ListingFixture {
    explicit TrialBalanceFixture(int linesPerPage = 66) : ListingFixture(linesPerPage)
    {
        testing_support::addRow(company.db(), "Filial", {{"Filial", 1}, {"Nome", "MATRIZ"}});
        addLevel(1, "01", "ATIVO", "1");
        addLevel(1, "02", "PASSIVO");
        addLevel(1, "04", "RECEITAS");
        addLevel(2, "001", "ATIVO CIRCULANTE", "1.1");
        addLevel(2, "003", "PASSIVO CIRCULANTE");
        addLevel(3, "001", "DISPONIVEL");
        addLevel(3, "002", "CREDITOS");
        addLevel(3, "009", "OBRIGACOES");
        addLevel(4, "001", "CAIXA");
        addLevel(4, "002", "BANCOS");
        addLevel(4, "003", "CLIENTES");
        addLevel(4, "015", "FORNECEDORES");
        addLevel(5, "0000", "SEM GRUPO");
        addLevel(5, "0002", "BANCOS OFICIAIS");
        addLevel(1, "01", "ATIVO DA OUTRA FILIAL", {}, 2);

        addAccount(1, "CAIXA GERAL", levels("01.001.001.001.0000"), "S", "1.1.1.01.001");
        addAccount(2, "BANCO DO BRASIL", levels("01.001.001.002.0002"));
        addAccount(3, "CLIENTES DIVERSOS", levels("01.001.002.003.0000"));
        addAccount(4, "CONTA INATIVA", levels("01.001.002.003.0000"), "N");
        addAccount(5, "CONTA SEM MOVIMENTO", levels("01.001.002.003.0000"));
        addAccount(7, "FORNECEDORES NACIONAIS", levels("02.003.009.015.0000"));
        addAccount(8, "RECEITA DE VENDAS", levels("04.001.001.001.0000"));
        addAccount(9, "CAIXA DA OUTRA FILIAL", levels("01.001.001.001.0000"), "S", {}, 2);
    }

    static QString levels(const QString& first5) { return first5 + ".000000.000000.000000"; }

    // A debit and a credit line of one batch, dated `day`; dollars at one fifth.
    void addEntry(const QDate& day, int debit, int credit, double amount, int business = 1, int branch = 1)
    {
        ++batch_;
        addLine(day, debit, 0, amount, business, branch);
        addLine(day, credit, 1, amount, business, branch);
    }

    void addLine(const QDate& day, int account, int side, double amount, int business, int branch)
    {
        testing_support::addRow(company.db(), "Loteictb",
                                {{"Filial", branch},
                                 {"Num_Lote", batch_},
                                 {"Tipo_Lote", 1},
                                 {"Ano_Mes", monthKeyOf(day)},
                                 {"Dt_Movim", day},
                                 {"Cod_Reduz", account},
                                 {"CodNegocio", business},
                                 {"D_C", side},
                                 {"Vlr_Contab", amount},
                                 {"Vlr_Dolar", amount / 5}});
        if (branch == 1)
            lines_.push_back({monthKeyOf(day), account, business, side, amount});
    }

    // The Slcon rows of branch 1 from `first` to `last` ("YYYYMM").
    void updateBalances(const QString& first, const QString& last)
    {
        for (QString month = first; month <= last; month = nextMonth(month)) {
            std::map<std::pair<int, int>, std::pair<double, double>> totals;  // account, business
            for (const Line& line : lines_) {
                if (line.month > month)
                    continue;
                auto& sums = totals[{line.account, line.business}];
                (line.side == 0 ? sums.first : sums.second) += line.amount;
            }
            for (const auto& [key, sums] : totals)
                testing_support::addRow(company.db(), "Slcon",
                                        {{"Filial", 1},
                                         {"Ano_Mes", month},
                                         {"Cod_Reduz", key.first},
                                         {"CodNegocio", key.second},
                                         {"Sld_DebVlr", sums.first},
                                         {"Sld_CreVlr", sums.second},
                                         {"Sld_DebDol", sums.first / 5},
                                         {"Sld_CreDol", sums.second / 5}});
        }
    }

    // The standard figures (reasoned in the tests that read them):
    //   12/2024  CAIXA D 1.000,00 / FORNECEDORES C 1.000,00
    //            BANCO D 300,00 / CAIXA C 300,00
    //            CLIENTES D 100,00 / RECEITA C 100,00; CONTA INATIVA D 40,00 / RECEITA C 40,00
    //   01/2025  BANCO D 200,00 / CAIXA C 200,00 (business 2)
    //            CAIXA D 500,00 / RECEITA C 500,00
    //   02/2025  FORNECEDORES D 250,00 / BANCO C 250,00; CLIENTES D 60,00 / RECEITA C 60,00
    //   one line of branch 2 in 01/2025.
    void addStandardFigures()
    {
        addEntry(QDate(2024, 12, 5), 1, 7, 1000);
        addEntry(QDate(2024, 12, 6), 2, 1, 300);
        addEntry(QDate(2024, 12, 7), 3, 8, 100);
        addEntry(QDate(2024, 12, 8), 4, 8, 40);
        addEntry(QDate(2025, 1, 10), 2, 1, 200, 2);
        addEntry(QDate(2025, 1, 20), 1, 8, 500);
        addEntry(QDate(2025, 2, 3), 7, 2, 250);
        addEntry(QDate(2025, 2, 28), 3, 8, 60);
        addEntry(QDate(2025, 1, 15), 9, 9, 999, 1, 2);
        updateBalances("202412", "202502");
    }

private:
    struct Line {
        QString month;
        int account;
        int business;
        int side;
        double amount;
    };
    int batch_ = 0;
    std::vector<Line> lines_;
};
