/*
 * Fills the company-wide code tables that the demo's documents refer to: document types,
 * receivable histories, operation natures and towns. Each table gets a fixed list of rows appended
 * in order through its own RowWriter, so the suite_codes values written by the receivables find
 * their rows here.
 */
#include "demo/demo_suite_codes.h"
#include "demo/demo_rows.h"
#include "demo/demo_writers.h"

namespace demo {

void writeSuiteCodeTables(CompanyContext& ctx)
{
    using namespace suite_codes;
    RowWriter tipos(ctx.db, QStringLiteral("Tipod_cc"));
    // TDoc_DAux is "S" for the two types noted as posted to accounting and "N" for the cheque.
    tipos.append({{"TDoc_Cod", docDuplicata}, {"TDoc_DAux", "S"}});
    tipos.append({{"TDoc_Cod", docBoleto}, {"TDoc_DAux", "S"}});
    tipos.append({{"TDoc_Cod", docCheque}, {"TDoc_DAux", "N"}});

    RowWriter histcc(ctx.db, QStringLiteral("Histcc"));
    // Tuples are code, description, Tipo_Histo and TipoContabil: settlement histories carry type
    // "1", the interest and discount ones also "D", and the reversal type "2".
    const QList<std::tuple<int, const char*, const char*, const char*>> histories{
        {histVenda, "VENDA A PRAZO CONF. NF", "0", "N"},
        {histCompra, "COMPRA A PRAZO CONF. NF", "0", "N"},
        {histRecebimento, "RECEBIMENTO DUPL.", "1", "N"},
        {histPagamento, "PAGAMENTO DUPL.", "1", "N"},
        {histJurosRecebidos, "JUROS RECEBIDOS DUPL.", "1", "D"},
        {histJurosPagos, "JUROS PAGOS DUPL.", "1", "D"},
        {histDescontoConcedido, "DESCONTO CONCEDIDO DUPL.", "1", "D"},
        {histDescontoObtido, "DESCONTO OBTIDO DUPL.", "1", "D"},
        {histEstorno, "ESTORNO DE BAIXA DUPL.", "2", "N"},
    };
    for (const auto& [code, text, tipo, contabil] : histories)
        histcc.append({{"Cod_Histo", code}, {"Desc_Histo", text}, {"Tipo_Histo", tipo}, {"TipoContabil", contabil}});

    RowWriter natureza(ctx.db, QStringLiteral("Natuoper"));
    // Tuples are code, Gera_Dupl and LivroCaixa: only the customer return and the shipment
    // generate no receivable, and only the shipment stays out of the cash book.
    const QList<std::tuple<int, const char*, const char*>> natures{
        {natCompraRevenda, "S", "S"}, {natCompraConsumo, "S", "S"}, {natDevolucaoCliente, "N", "S"},
        {natVendaProducao, "S", "S"}, {natVendaRevenda, "S", "S"},  {natVendaForaEstado, "S", "S"},
        {natServico, "S", "S"},       {natRemessa, "N", "N"},
    };
    for (const auto& [code, geraDupl, livroCaixa] : natures)
        natureza.append(
            {{"Cod_NatOpe", code}, {"ComplNatOp", ""}, {"Gera_Dupl", geraDupl}, {"LivroCaixa", livroCaixa}});

    RowWriter munic(ctx.db, QStringLiteral("Munic"));
    // Pairs of municipality code and name, both written as text.
    const QList<std::pair<const char*, const char*>> towns{
        {"3550308", "SAO PAULO"},      {"3509502", "CAMPINAS"}, {"3552205", "SOROCABA"}, {"3304557", "RIO DE JANEIRO"},
        {"3106200", "BELO HORIZONTE"}, {"3118601", "CONTAGEM"}, {"4106902", "CURITIBA"}, {"4314902", "PORTO ALEGRE"},
        {"4205407", "FLORIANOPOLIS"},  {"5300108", "BRASILIA"}, {"2927408", "SALVADOR"}, {"2611606", "RECIFE"},
        {"2304400", "FORTALEZA"},      {"1302603", "MANAUS"},   {"5208707", "GOIANIA"},  {"3205309", "VITORIA"},
        {"1501402", "BELEM"},
    };
    for (const auto& [code, name] : towns)
        munic.append({{"CoMunicipio", code}, {"NoMunicipio", name}});
}

}  // namespace demo
