/*
 * Writes the installation's company table and each company's shared registers through RowWriter.
 * writeCompanyTable fills Empresa in the installation database with one row per demo company.
 * writeCompanyRegisters fills a company database with entry histories, cost-centre locations and
 * referential accounts, resolving account codes through the chart's roles. Neither opens a
 * transaction; both callers shown wrap them in one.
 */
#include "demo/demo_passwords.h"
#include "demo/demo_rows.h"
#include "demo/demo_writers.h"

namespace demo {

void writeCompanyTable(db::Database& installationDb)
{
    RowWriter empresa(installationDb, QStringLiteral("Empresa"));
    // Loja repeats the company code, and the password column is filled only for companies marked
    // withPassword and left empty otherwise.
    for (const CompanyDef& c : demoCompanies())
        empresa.append({
            {"Codigo", c.codigo},
            {"Nome", c.nome},
            {"Diretorio", c.diretorio},
            {"Loja", c.codigo},
            {"MultiEmpresas", false},
            {"ClienteUnico", false},
            {"ProdutoUnico", false},
            {"PWD", c.withPassword ? QString::fromLatin1(passwords::company) : QString()},
            {"Grupo", c.grupo},
        });
}

void writeCompanyRegisters(CompanyContext& ctx)
{
    const DemoChart& chart = ctx.chart;
    RowWriter histcon(ctx.db, QStringLiteral("Histcon"));
    // Zero is written as the account where no chart role applies.
    const QList<std::pair<QString, int>> histories{
        {"VENDA A VISTA CONF. NF", chart.code(Role::VendasVista)},
        {"VENDA A PRAZO CONF. NF", chart.code(Role::VendasPrazo)},
        {"RECEBIMENTO DE DUPLICATA", chart.code(Role::ClientesDiversos)},
        {"PAGAMENTO DE DUPLICATA", chart.code(Role::FornecedoresDiversos)},
        {"COMPRA DE MERCADORIAS CONF. NF", chart.code(Role::Estoque)},
        {"PAGAMENTO DE DESPESA", 0},
        {"TARIFA BANCARIA", chart.code(Role::Tarifas)},
        {"DEPOSITO EM CONTA CORRENTE", chart.code(Role::Bank1)},
        {"RENDIMENTO DE APLICACAO FINANCEIRA", chart.code(Role::Rendimentos)},
        {"JUROS PAGOS", chart.code(Role::JurosPagos)},
        {"FOLHA DE PAGAMENTO DO MES", chart.code(Role::Salarios)},
        {"ICMS SOBRE VENDAS", chart.code(Role::IcmsVendas)},
        {"AQUISICAO DE IMOBILIZADO", 0},
        {"SALDO DE ABERTURA DO EXERCICIO", 0},
        {"JUROS RECEBIDOS DE CLIENTES", chart.code(Role::JurosRecebidos)},
        {"DESCONTOS OBTIDOS DE FORNECEDORES", chart.code(Role::DescontosObtidos)},
        {"PRESTACAO DE SERVICOS CONF. NF", chart.code(Role::Servicos)},
        {"BAIXA DE ESTOQUE - CUSTO DAS VENDAS", chart.code(Role::Cmv)},
        {"VALOR REF. ", 0},
        {"ESTORNO DE LANCAMENTO", 0},
    };
    // History codes are list positions counted from 1, so the twentieth entry gets 20; inserting
    // or reordering entries renumbers every later history.
    for (int i = 0; i < histories.size(); ++i)
        histcon.append({{"HCodigo", i + 1}, {"HNome", histories[i].first}, {"HContaCtb", histories[i].second}});

    RowWriter local(ctx.db, QStringLiteral("LocalCC"));
    // Codes 1 to 3 are the Cod_Local values that writeBranchRegisters gives the cost centres.
    local.append({{"Codigo", 1}, {"Descricao", "SEDE ADMINISTRATIVA"}});
    local.append({{"Codigo", 2}, {"Descricao", "CENTRO DE DISTRIBUICAO"}});
    local.append({{"Codigo", 3}, {"Descricao", "UNIDADE FABRIL"}});

    RowWriter referencial(ctx.db, QStringLiteral("ContasReferencial"));
    const QList<std::pair<QString, QString>> referential{
        {"1.01.01.01.01", "Caixa Geral"},       {"1.01.01.02.01", "Bancos Conta Movimento"},
        {"1.01.02.01.01", "Clientes"},          {"1.01.03.01.01", "Mercadorias para Revenda"},
        {"2.01.01.01.01", "Fornecedores"},      {"2.03.01.01.01", "Capital Subscrito"},
        {"3.01.01.01.01", "Receita de Vendas"}, {"3.02.01.01.01", "Custo das Mercadorias Vendidas"},
    };
    // Tipo is P for codes starting with 1 or 2 and R otherwise, so 2.01.01.01.01 is P and
    // 3.01.01.01.01 is R; every row shares one validity start.
    for (const auto& [conta, nome] : referential)
        referencial.append(
            {{"Conta", conta},
             {"Nome", nome},
             {"Descricao", nome + QStringLiteral(" (plano referencial)")},
             {"DtInicioValidade", QDate(2014, 1, 1)},
             {"Tipo", conta.startsWith(QLatin1Char('1')) || conta.startsWith(QLatin1Char('2')) ? QStringLiteral("P")
                                                                                               : QStringLiteral("R")}});
}

}  // namespace demo
