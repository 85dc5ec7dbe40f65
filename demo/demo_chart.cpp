/*
 * Builds the demo chart of accounts as data: first the description tables of the eight code
 * levels, then every account with its reduced code, level codes, income-statement classification
 * and role. ChartBuilder carries the current group and the current statement classification into
 * each following add, so the order of calls decides both codes and classification. group() clears
 * the classification, so statement() must come after it. Fixed assets are chained to their
 * accumulated depreciation and that to the depreciation expense, and each party with an account
 * gets one under its own code.
 */
#include "demo/demo_model.h"

#include <optional>

namespace demo {

namespace {

// Code width of each of the eight levels, index 0 first; the level tables below use codes of
// exactly these widths, such as "01", "001", "0001" and "000001".
const int levelWidths[8] = {2, 3, 3, 3, 4, 6, 6, 6};

QString zeros(int level)
{
    // An all-zero code of the level's width (zeros(5) is "000000"), used for levels an account
    // leaves unset.
    return QString(levelWidths[level], QLatin1Char('0'));
}

// The rows of a level table written one a line: the code, a blank, the
// description.
QList<LevelRow> levelRows(const char* lines)
{
    QList<LevelRow> rows;
    // SkipEmptyParts drops the empty first and last lines of the raw strings. The code is
    // everything before the first blank and the description everything after it, so "001 ATIVO
    // CIRCULANTE" gives "001" and "ATIVO CIRCULANTE".
    for (const QString& line : QString::fromUtf8(lines).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const qsizetype blank = line.indexOf(QLatin1Char(' '));
        rows.append({line.left(blank), line.mid(blank + 1), {}});
    }
    return rows;
}

// Level codes are keys of their own level table, so each code has one
// meaning in the whole chart (level-2 code "003" is always the current
// liabilities, wherever it appears).
void addLevels(DemoChart& chart)
{
    chart.levels[0] = levelRows(R"(
01 ATIVO
02 PASSIVO
03 RECEITAS
04 CUSTOS E DESPESAS
05 DEMONSTRACAO DO RESULTADO
)");
    chart.levels[1] = levelRows(R"(
001 ATIVO CIRCULANTE
002 ATIVO NAO CIRCULANTE
003 PASSIVO CIRCULANTE
004 PASSIVO NAO CIRCULANTE
005 PATRIMONIO LIQUIDO
006 RECEITAS OPERACIONAIS
007 OUTRAS RECEITAS
008 CUSTOS OPERACIONAIS
009 DESPESAS OPERACIONAIS
010 PROVISOES E APURACAO
)");
    chart.levels[2] = levelRows(R"(
001 DISPONIVEL
002 CREDITOS
003 ESTOQUES
004 DESPESAS DO EXERCICIO SEGUINTE
005 REALIZAVEL A LONGO PRAZO
006 INVESTIMENTOS
007 IMOBILIZADO
008 INTANGIVEL
009 OBRIGACOES DE CURTO PRAZO
010 OBRIGACOES DE LONGO PRAZO
011 CAPITAL SOCIAL
012 RESERVAS E LUCROS
013 RECEITA BRUTA
014 DEDUCOES DA RECEITA BRUTA
015 RECEITAS FINANCEIRAS
016 OUTRAS RECEITAS OPERACIONAIS
017 CUSTO DAS VENDAS
018 DESPESAS ADMINISTRATIVAS
019 DESPESAS COMERCIAIS
020 DESPESAS FINANCEIRAS
021 DESPESAS TRIBUTARIAS
022 PROVISOES E RESULTADO
)");
    chart.levels[3] = levelRows(R"(
001 CAIXA
002 BANCOS CONTA MOVIMENTO
003 APLICACOES FINANCEIRAS
004 CLIENTES
005 CLIENTES - CONTRATOS DE FOMENTO
006 ADIANTAMENTOS
007 TRIBUTOS A RECUPERAR
008 MERCADORIAS E MATERIAIS
009 PREMIOS DE SEGURO A APROPRIAR
010 DEPOSITOS E EMPRESTIMOS
011 PARTICIPACOES SOCIETARIAS
012 BENS EM OPERACAO
013 (-) DEPRECIACAO ACUMULADA
014 SOFTWARES E MARCAS
015 FORNECEDORES
016 OBRIGACOES TRABALHISTAS
017 OBRIGACOES TRIBUTARIAS
018 EMPRESTIMOS E FINANCIAMENTOS
019 FINANCIAMENTOS DE LONGO PRAZO
020 CAPITAL SUBSCRITO
021 LUCROS E RESERVAS
022 VENDAS DE MERCADORIAS
023 PRESTACAO DE SERVICOS
024 IMPOSTOS SOBRE VENDAS
025 DEVOLUCOES DE VENDAS
026 RENDIMENTOS FINANCEIROS
027 CUSTO DAS MERCADORIAS
028 DESPESAS COM PESSOAL
029 DESPESAS GERAIS
030 DEPRECIACOES E AMORTIZACOES
031 DESPESAS DE VENDAS
032 ENCARGOS FINANCEIROS
033 IMPOSTOS E TAXAS
034 PROVISAO IRPJ E CSLL
035 APURACAO DO RESULTADO
036 OUTRAS RECEITAS
)");
    // The third value pairs each asset group code with the code of its accumulated depreciation
    // group: the same pairs that assetGroups holds in n5 and n5Accumulated.
    chart.levels[4] = {{"0001", "CONTAS GERAIS", {}},
                       {"0101", "IMOVEIS", "0201"},
                       {"0102", "MAQUINAS E EQUIPAMENTOS", "0202"},
                       {"0103", "VEICULOS", "0203"},
                       {"0104", "MOVEIS E UTENSILIOS", "0204"},
                       {"0105", "COMPUTADORES E PERIFERICOS", "0205"},
                       {"0201", "DEPR. ACUM. IMOVEIS", {}},
                       {"0202", "DEPR. ACUM. MAQUINAS E EQUIPAM.", {}},
                       {"0203", "DEPR. ACUM. VEICULOS", {}},
                       {"0204", "DEPR. ACUM. MOVEIS E UTENSILIOS", {}},
                       {"0205", "DEPR. ACUM. COMPUTADORES", {}}};
    // Only bank accounts fill the last three levels, through ChartBuilder::bank; other accounts
    // get zeros there.
    chart.levels[5] = {{"000001", "BANCOS OFICIAIS", {}}, {"000002", "BANCOS PRIVADOS", {}}};
    chart.levels[6] = {{"000001", "AGENCIA CENTRO", {}}, {"000002", "AGENCIA JARDINS", {}}};
    chart.levels[7] = {{"000001", "CONTA CORRENTE", {}}};

    // Statement lines of the income statement (codes from 800 up).
    chart.levels[1] << levelRows(R"(
800 Receita Operacional Bruta
805 Receita Liquida
810 Lucro Bruto
815 Lucros/Prejuizos Liq.Operacional
820 Lucros/Prejuizos A. Contr.Social
825 Lucros/Prejuizos A. Imp. Renda
830 Lucros/Prejuizos Liq. Trimestre
840 Lucros e Perdas
999 Lucros e Perdas
)");
    // The codes passed to statement() come from these lists: its first argument from the lines
    // appended to levels[1], its second from these, both under "05" of levels[0].
    chart.levels[2] << levelRows(R"(
800 Vendas a Vista
805 Vendas a Prazo
810 Prestacao de Servicos
825 Icms
830 Issqn
834 Devolucoes Efetuadas
840 Outros
845 Custo Merc. Vendidas
850 Despesas Administrativas
855 Despesas Comerciais
860 Despesas Financeiras
865 Despesas Tributarias
880 Receitas Nao Operacionais
895 Provisao P/ Contr. Social
905 Provisao P/ Imp; Renda
)");
}

// Appends accounts to a chart, numbering them from a counter and stamping each with the current
// group and statement classification; it also records roles and the expense list.
class ChartBuilder {
public:
    explicit ChartBuilder(DemoChart& chart) : chart_(chart) {}

    // The group the next accounts belong to: Nivel1 .. Nivel5.
    void group(const char* n1, const char* n2, const char* n3, const char* n4, const char* n5 = "0001")
    {
        group_ = {QString::fromLatin1(n1), QString::fromLatin1(n2), QString::fromLatin1(n3), QString::fromLatin1(n4),
                  QString::fromLatin1(n5)};
        // Accounts of a new group carry no statement classification until statement() is called
        // again.
        demo_ = {};
    }
    // Income-statement classification of the next accounts.
    void statement(const char* d2, const char* d3)
    {
        // Example: statement("805", "825") gives the classification "05", "805", "825", "000",
        // which is Receita Liquida over Icms.
        demo_ = {QStringLiteral("05"), QString::fromLatin1(d2), QString::fromLatin1(d3), QStringLiteral("000")};
    }

    AccountDef& add(const QString& nome, std::optional<Role> role = std::nullopt)
    {
        // Codes follow call order from 1, so inserting or moving an add call renumbers every later
        // account and changes the codes recorded for their roles.
        int code = nextCode_++;
        if (code == 800)
            code = nextCode_ = 807;  // 800 to 806 are the income statement's result accounts
        return addWithCode(code, nome, role);
    }

    AccountDef& addWithCode(int code, const QString& nome, std::optional<Role> role = std::nullopt)
    {
        AccountDef a;
        a.codReduz = code;
        // Names are cut to 35 characters.
        a.nome = nome.left(35);
        // value(i) yields an empty string for levels that group() never set, as before the first
        // group call.
        for (int i = 0; i < 5; ++i)
            a.niveis[i] = group_.value(i);
        for (int i = 5; i < 8; ++i)
            a.niveis[i] = zeros(i);
        for (int i = 0; i < 4; ++i)
            a.nivDemo[i] = demo_.value(i);
        chart_.accounts.append(a);
        if (role)
            chart_.roles.insert(*role, a.codReduz);
        // The reference points into chart_.accounts, so callers set its fields at once, before the
        // next account is appended.
        return chart_.accounts.last();
    }

    AccountDef& bank(const QString& nome, Role role, const char* n6, const char* n7)
    {
        // Banks take the last three levels from their arguments instead of zeros: bank type,
        // agency and the current-account row "000001".
        AccountDef& a = add(nome, role);
        a.niveis[5] = QString::fromLatin1(n6);
        a.niveis[6] = QString::fromLatin1(n7);
        a.niveis[7] = QStringLiteral("000001");
        return a;
    }

    void expense(const QString& nome, const char* ccusto, const QString& historico, std::optional<Role> role = {})
    {
        AccountDef& a = add(nome, role);
        a.ccusto = QString::fromLatin1(ccusto);
        // Besides the account itself, records its code, cost centre and history text in
        // chart_.expenses.
        chart_.expenses.append({a.codReduz, a.ccusto, historico});
    }

private:
    DemoChart& chart_;
    // The five level codes set by group().
    QStringList group_;
    // The four statement codes, or empty after group().
    QStringList demo_;
    int nextCode_ = 1;
};

// One fixed asset: its cost in cents, acquisition year and month, vidaUtil and cost centre, all
// copied onto its account.
struct AssetDef {
    const char* nome;
    qint64 costCents;
    int year;
    int month;
    int vidaUtil;
    const char* ccusto;
};

// An asset group's level-5 code, the code and name of its accumulated depreciation account, and
// its assets.
struct AssetGroup {
    const char* n5;
    const char* n5Accumulated;
    const char* accumulatedName;
    QList<AssetDef> assets;
};

// Groups appear in the order of the level-5 table; some assets are bought in demoYear itself.
const QList<AssetGroup> assetGroups{
    {"0101",
     "0201",
     "(-) DEPR. ACUM. IMOVEIS",
     {{"EDIFICIO SEDE", 85000000, 2015, 3, 300, "000001"}, {"GALPAO DE ESTOCAGEM", 42000000, 2019, 7, 300, "000004"}}},
    {"0102",
     "0202",
     "(-) DEPR. ACUM. MAQUINAS",
     {{"TORNO MECANICO CNC", 18500000, 2021, 5, 120, "000005"},
      {"EMPILHADEIRA ELETRICA", 9650000, 2022, 9, 120, "000004"},
      {"PRENSA HIDRAULICA", 4380000, 2014, 1, 120, "000005"}}},
    {"0103",
     "0203",
     "(-) DEPR. ACUM. VEICULOS",
     {{"CAMINHAO VW DELIVERY 11.180", 28900000, 2023, 4, 60, "000004"},
      {"UTILITARIO FIAT STRADA", 9879000, 2024, 1, 60, "000002"},
      {"UTILITARIO VW SAVEIRO", 10200000, demoYear, 6, 60, "000002"}}},
    {"0104",
     "0204",
     "(-) DEPR. ACUM. MOVEIS",
     {{"MOVEIS DO ESCRITORIO SEDE", 4530000, 2020, 8, 120, "000001"},
      {"ESTANTES DO DEPOSITO", 1280000, demoYear, 3, 120, "000004"}}},
    {"0105",
     "0205",
     "(-) DEPR. ACUM. COMPUTADORES",
     {{"SERVIDOR DE DADOS", 3850000, 2023, 2, 60, "000006"},
      {"NOTEBOOKS DA EQUIPE DE VENDAS", 2760000, 2024, 5, 60, "000002"},
      {"IMPRESSORAS MULTIFUNCIONAIS", 890000, demoYear, 9, 60, "000001"}}},
};

void addAccounts(DemoChart& chart, const QList<Party>& parties)
{
    ChartBuilder b(chart);
    b.group("01", "001", "001", "001");
    // Codes are handed out in order from here: CAIXA GERAL is 1, the fund 2, and the four banks 3
    // to 6.
    b.add("CAIXA GERAL", Role::Caixa).referencial = "1.01.01.01.01";
    b.add("FUNDO FIXO DE CAIXA", Role::FundoFixo);
    b.group("01", "001", "001", "002");
    b.bank("BANCO DO BRASIL C/C 12345-6", Role::Bank1, "000001", "000001").referencial = "1.01.01.02.01";
    b.bank("BANCO ITAU C/C 98765-4", Role::Bank2, "000002", "000001");
    b.bank("BANCO BRADESCO C/C 55555-0", Role::Bank3, "000002", "000002");
    b.bank("CAIXA ECONOMICA FEDERAL C/C 2020-1", Role::Bank4, "000001", "000002");
    b.group("01", "001", "001", "003");
    b.add("CDB BANCO DO BRASIL", Role::Aplicacao);
    b.add("FUNDO DE INVESTIMENTO DI");
    b.group("01", "001", "002", "004");
    b.add("CLIENTES DIVERSOS", Role::ClientesDiversos).referencial = "1.01.02.01.01";
    b.add("(-) PROVISAO P/ DEVEDORES DUVIDOSOS");
    b.group("01", "001", "002", "006");
    b.add("ADIANTAMENTO A FORNECEDORES", Role::AdiantFornecedores);
    b.add("ADIANTAMENTO DE SALARIOS");
    b.add("ADIANTAMENTO DE FERIAS");
    b.group("01", "001", "002", "007");
    b.add("ICMS A RECUPERAR", Role::IcmsRecuperar);
    b.add("IPI A RECUPERAR");
    b.add("PIS A RECUPERAR");
    b.add("COFINS A RECUPERAR");
    b.add("IRRF A COMPENSAR");
    b.group("01", "001", "003", "008");
    b.add("MERCADORIAS PARA REVENDA", Role::Estoque).referencial = "1.01.03.01.01";
    b.add("MATERIAL DE CONSUMO", Role::MaterialConsumo);
    b.add("MATERIAL DE EMBALAGEM");
    b.group("01", "001", "004", "009");
    b.add("SEGUROS A APROPRIAR", Role::SegurosApropriar);
    b.add("ASSINATURAS A APROPRIAR");
    b.group("01", "002", "005", "010");
    b.add("DEPOSITOS JUDICIAIS TRABALHISTAS");
    b.add("EMPRESTIMOS A SOCIOS");
    b.group("01", "002", "006", "011");
    b.add("PARTICIPACAO EM COLIGADAS");

    // Fixed assets: each asset is an account; ContraP chains the asset to its
    // accumulated depreciation and that one to the depreciation expense.
    QList<int> accumulatedOfGroup;
    // All assets are added before any accumulated account, so asset codes run consecutively and
    // chart.assetCodes follows assetGroups order, which the chain loop below depends on.
    for (const AssetGroup& g : assetGroups) {
        b.group("01", "002", "007", "012", g.n5);
        for (const AssetDef& s : g.assets) {
            AccountDef& a = b.add(QString::fromLatin1(s.nome));
            a.vidaUtil = s.vidaUtil;
            // The acquisition day is the month's first plus month*3 mod 25 days: month 7 gives 21,
            // so 22 July; month 9 gives 2, so 3 September.
            a.dataAquis = QDate(s.year, s.month, 1).addDays(s.month * 3 % 25);
            a.costCents = s.costCents;
            a.ccusto = QString::fromLatin1(s.ccusto);
            chart.assetCodes << a.codReduz;
        }
    }
    // One accumulated depreciation account per group, in group order, so accumulatedOfGroup[g]
    // matches assetGroups[g].
    for (const AssetGroup& g : assetGroups) {
        b.group("01", "002", "007", "013", g.n5Accumulated);
        const int code = b.add(QString::fromLatin1(g.accumulatedName)).codReduz;
        chart.accumulatedCodes << code;
        accumulatedOfGroup << code;
    }
    b.group("01", "002", "008", "014");
    b.add("SOFTWARES E LICENCAS DE USO");
    b.add("MARCAS E PATENTES");

    b.group("02", "003", "009", "015");
    b.add("FORNECEDORES DIVERSOS", Role::FornecedoresDiversos).referencial = "2.01.01.01.01";
    b.group("02", "003", "009", "016");
    b.add("SALARIOS A PAGAR", Role::SalariosPagar);
    b.add("FERIAS A PAGAR");
    b.add("13O SALARIO A PAGAR");
    b.add("INSS A RECOLHER", Role::InssRecolher);
    b.add("FGTS A RECOLHER", Role::FgtsRecolher);
    b.group("02", "003", "009", "017");
    b.add("ICMS A RECOLHER", Role::IcmsRecolher);
    b.add("PIS A RECOLHER", Role::PisRecolher);
    b.add("COFINS A RECOLHER", Role::CofinsRecolher);
    b.add("ISS A RECOLHER", Role::IssRecolher);
    b.add("IRPJ A PAGAR");
    b.add("CSLL A PAGAR");
    b.group("02", "003", "009", "018");
    b.add("EMPRESTIMOS BANCARIOS", Role::Emprestimos);
    b.add("CONTA GARANTIDA");
    b.group("02", "004", "010", "019");
    b.add("FINANCIAMENTO BNDES", Role::Financiamento);
    b.group("02", "005", "011", "020");
    b.add("CAPITAL SOCIAL INTEGRALIZADO", Role::Capital).referencial = "2.03.01.01.01";
    b.group("02", "005", "012", "021");
    b.add("LUCROS OU PREJUIZOS ACUMULADOS", Role::LucrosAcumulados);
    b.add("RESERVA LEGAL");

    // From here on, each group() call is followed by statement(), since group() clears the
    // classification.
    b.group("03", "006", "013", "022");
    b.statement("800", "800");
    b.add("VENDAS DE MERCADORIAS A VISTA", Role::VendasVista).referencial = "3.01.01.01.01";
    b.statement("800", "805");
    b.add("VENDAS DE MERCADORIAS A PRAZO", Role::VendasPrazo);
    b.group("03", "006", "013", "023");
    b.statement("800", "810");
    b.add("RECEITA DE SERVICOS PRESTADOS", Role::Servicos);
    b.group("03", "006", "014", "024");
    b.statement("805", "825");
    b.add("ICMS SOBRE VENDAS", Role::IcmsVendas);
    b.statement("805", "830");
    b.add("ISS SOBRE SERVICOS", Role::IssServicos);
    b.statement("805", "840");
    b.add("PIS SOBRE FATURAMENTO");
    b.add("COFINS SOBRE FATURAMENTO");
    b.group("03", "006", "014", "025");
    b.statement("805", "834");
    b.add("DEVOLUCOES DE VENDAS", Role::Devolucoes);
    b.group("03", "007", "015", "026");
    b.statement("815", "840");
    b.add("RENDIMENTOS DE APLICACOES", Role::Rendimentos);
    b.add("JUROS RECEBIDOS", Role::JurosRecebidos);
    b.add("DESCONTOS OBTIDOS", Role::DescontosObtidos);
    b.group("03", "007", "016", "036");
    b.statement("820", "880");
    b.add("RECEITA NA VENDA DE IMOBILIZADO");
    b.add("OUTRAS RECEITAS");

    b.group("04", "008", "017", "027");
    b.statement("810", "845");
    b.add("CUSTO DAS MERCADORIAS VENDIDAS", Role::Cmv).referencial = "3.02.01.01.01";
    b.group("04", "009", "018", "028");
    b.statement("815", "850");
    b.expense("SALARIOS E ORDENADOS", "000001", "FOLHA DE PAGAMENTO", Role::Salarios);
    b.expense("INSS SOBRE FOLHA", "000001", "INSS SOBRE FOLHA", Role::InssDespesa);
    b.expense("FGTS SOBRE FOLHA", "000001", "FGTS SOBRE FOLHA", Role::FgtsDespesa);
    b.expense("VALE TRANSPORTE", "000001", "VALE TRANSPORTE DOS FUNCIONARIOS");
    b.expense("VALE REFEICAO", "000001", "VALE REFEICAO DOS FUNCIONARIOS");
    b.expense("PRO-LABORE", "000001", "PRO-LABORE DOS SOCIOS");
    b.group("04", "009", "018", "029");
    b.expense("ALUGUEIS", "000001", "ALUGUEL DO IMOVEL");
    b.expense("ENERGIA ELETRICA", "000005", "CONTA DE ENERGIA ELETRICA");
    b.expense("AGUA E ESGOTO", "000001", "CONTA DE AGUA E ESGOTO");
    b.expense("TELEFONE E INTERNET", "000006", "CONTA DE TELEFONE E INTERNET");
    b.expense("MATERIAL DE ESCRITORIO", "000001", "COMPRA DE MATERIAL DE ESCRITORIO");
    b.expense("MATERIAL DE LIMPEZA", "000004", "COMPRA DE MATERIAL DE LIMPEZA");
    b.expense("HONORARIOS CONTABEIS", "000003", "HONORARIOS CONTABEIS DO MES");
    b.expense("SERVICOS DE TERCEIROS", "000006", "SERVICOS PRESTADOS POR TERCEIROS");
    b.expense("MANUTENCAO E REPAROS", "000005", "MANUTENCAO DE EQUIPAMENTOS");
    b.expense("SEGUROS", "000003", "APROPRIACAO DE SEGUROS");
    b.expense("CORREIOS E MALOTES", "000001", "DESPESAS DE CORREIO");
    b.expense("COMBUSTIVEIS E LUBRIFICANTES", "000004", "ABASTECIMENTO DE VEICULOS");
    b.group("04", "009", "018", "030");
    b.add("DEPRECIACOES", Role::Depreciacao);
    b.add("AMORTIZACOES");
    b.group("04", "009", "019", "031");
    b.statement("815", "855");
    b.expense("COMISSOES SOBRE VENDAS", "000002", "COMISSAO DE VENDEDORES", Role::Comissoes);
    b.expense("PROPAGANDA E PUBLICIDADE", "000002", "CAMPANHA DE PUBLICIDADE");
    b.expense("FRETES E CARRETOS", "000004", "FRETE SOBRE VENDAS", Role::Fretes);
    b.expense("BRINDES E AMOSTRAS", "000002", "BRINDES A CLIENTES");
    b.group("04", "009", "020", "032");
    b.statement("815", "860");
    b.add("JUROS PASSIVOS", Role::JurosPagos);
    b.add("TARIFAS BANCARIAS", Role::Tarifas);
    b.add("DESCONTOS CONCEDIDOS", Role::DescontosConcedidos);
    b.add("IOF", Role::Iof);
    b.group("04", "009", "021", "033");
    b.statement("815", "865");
    b.expense("IPTU", "000001", "IPTU PARCELA DO MES");
    b.expense("IPVA E LICENCIAMENTO", "000004", "IPVA DOS VEICULOS");
    b.expense("TAXAS DIVERSAS", "000003", "TAXAS MUNICIPAIS");
    b.group("04", "010", "022", "034");
    b.statement("825", "895");
    b.add("PROVISAO PARA CSLL");
    b.statement("830", "905");
    b.add("PROVISAO PARA IRPJ");
    // This group() clears the classification, so the result account and the inactive one below
    // carry none.
    b.group("04", "010", "022", "035");
    b.add("RESULTADO DO EXERCICIO", Role::ResultadoExercicio);
    // An account kept out of the trial balance, as older charts have.
    b.group("04", "009", "018", "029");
    b.add("DESPESAS A CLASSIFICAR (INATIVA)").balancete = false;

    // Chains: asset -> accumulated depreciation of its group -> depreciation expense.
    int assetIndex = 0;
    // Walks the assets in the order they were added and matches each entry of assetCodes by index;
    // for each asset, the accounts are searched by code.
    for (int g = 0; g < assetGroups.size(); ++g)
        for (int i = 0; i < assetGroups[g].assets.size(); ++i) {
            for (AccountDef& a : chart.accounts)
                if (a.codReduz == chart.assetCodes[assetIndex])
                    a.contraP = accumulatedOfGroup[g];
            ++assetIndex;
        }
    // Runs after DEPRECIACOES has been added with Role::Depreciacao, so each accumulated account
    // points at that expense.
    for (AccountDef& a : chart.accounts)
        if (chart.accumulatedCodes.contains(a.codReduz))
            a.contraP = chart.code(Role::Depreciacao);

    // Every customer and supplier has its own account: reduced code = its code.
    for (const Party& p : parties) {
        // Parties without hasAccount get none. The others use their own code through addWithCode,
        // which leaves the counter unchanged; customers go under the receivables group, contract
        // customers under group 005, suppliers under the suppliers group.
        if (!p.hasAccount)
            continue;
        switch (p.kind) {
        case Party::Kind::Customer:
            b.group("01", "001", "002", "004");
            break;
        case Party::Kind::ContractCustomer:
            b.group("01", "001", "002", "005");
            break;
        case Party::Kind::Supplier:
            b.group("02", "003", "009", "015");
            break;
        }
        b.addWithCode(p.code, p.name);
    }
}

}  // namespace

DemoChart demoChart(const QList<Party>& parties)
{
    // Levels are filled before accounts, and accounts take their codes in the call order of
    // addAccounts.
    DemoChart chart;
    addLevels(chart);
    addAccounts(chart, parties);
    return chart;
}

}  // namespace demo
