/*
 * Writes one branch's rows into the demo database: its Filial record, the module configuration
 * rows, its code ranges and a company parameter. Most Filial values are derived from the company
 * code and the branch number, so each branch gets its own address, phone, registrations and a CNPJ
 * with computed check digits.
 */
#include "demo/demo_rows.h"
#include "demo/demo_writers.h"

namespace demo {

namespace {

// A CNPJ with valid check digits: the company's root and the branch's order.
QString cnpj(int companyCode, int filial)
{
    QList<int> d;
    // The root grows by 1111 per company code and the order is the branch number, both
    // zero-padded, so d starts with twelve digits.
    const QString root = QStringLiteral("%1").arg(11222000 + companyCode * 1111, 8, 10, QLatin1Char('0'));
    const QString order = QStringLiteral("%1").arg(filial, 4, 10, QLatin1Char('0'));
    for (QChar c : root + order)
        d << c.digitValue();
    auto check = [&d](const QList<int>& weights) {
        int sum = 0;
        for (int i = 0; i < weights.size(); ++i)
            sum += d[i] * weights[i];
        const int r = sum % 11;
        d << (r < 2 ? 0 : 11 - r);
    };
    // These are mod-11 check digits. The first uses twelve weights over the base digits and the
    // second uses thirteen, including the first check digit; a remainder below 2 gives 0. For
    // company 1, branch 1: root 11223111 and order 0001, the first sum is 69, remainder 3, digit
    // 8; the second sum is 74, remainder 8, digit 3; the result is 11.223.111/0001-83.
    check({5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
    check({6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
    QString digits;
    for (int v : d)
        digits += QString::number(v);
    return QStringLiteral("%1.%2.%3/%4-%5")
        .arg(digits.mid(0, 2), digits.mid(2, 3), digits.mid(5, 3), digits.mid(8, 4), digits.mid(12, 2));
}

}  // namespace

void writeBranchRows(BranchContext& ctx)
{
    const BranchDef& b = ctx.branch;
    const QDate yearStart(demoYear, 1, 1);
    RowWriter filial(ctx.db, QStringLiteral("Filial"));
    // For company 1, branch 2: CEP 1000000+10000+20, padded to 01010020; phone 1133 followed by
    // 01002; INSCEST 110001002. Fantasia1 is the company name cut to 30 characters.
    filial.append({
        {"Filial", b.filial},
        {"Nome", b.nome},
        {"FatModNf", 0},
        {"TermServ", false},
        {"DirCobol", QString()},
        {"DataProces", yearStart},
        {"Simples", false},
        {"FIL_ENDERE", QStringLiteral("AV. BRASIL")},
        {"FIL_NUMERO", 100 * b.filial + ctx.company.codigo},
        {"FIL_COMPLE", QStringLiteral("SALA %1").arg(b.filial)},
        {"FIL_CIDADE", b.cidade},
        {"FIL_BAIRRO", QStringLiteral("CENTRO")},
        {"FIL_ESTADO", b.estado},
        {"FIL_CEP",
         QStringLiteral("%1").arg(1000000 + ctx.company.codigo * 10000 + b.filial * 10, 8, 10, QLatin1Char('0'))},
        {"FIL_FONE", QStringLiteral("1133%1").arg(ctx.company.codigo * 1000 + b.filial, 5, 10, QLatin1Char('0'))},
        {"CGC", cnpj(ctx.company.codigo, b.filial)},
        {"INSCEST", QStringLiteral("%1").arg(110000000 + ctx.company.codigo * 1000 + b.filial)},
        {"INSCMUN", QStringLiteral("%1").arg(2000000 + ctx.company.codigo * 100 + b.filial)},
        {"Email", QStringLiteral("filial%1@empresa%2.com.br").arg(b.filial).arg(ctx.company.codigo)},
        {"Fantasia1", ctx.company.nome.left(30)},
        {"Banco", QStringLiteral("BANCO DO BRASIL")},
        {"Agencia", QStringLiteral("1234-5")},
        {"Conta", QStringLiteral("12345-6")},
        {"FechaCaixa", false},
        {"CodMunicipio", b.codMunicipio},
        {"Cod_CNAE", QStringLiteral("4639701")},
        {"Site_HomePage", QStringLiteral("www.empresa%1.com.br").arg(ctx.company.codigo)},
        {"Per_Pis", 0.65},
        {"Per_Cofins", 3.0},
        {"PERC_ISSQN", 5.0},
        {"PERC_IRRF", 1.5},
        {"Crt_CodRegTributario", QStringLiteral("3")},
        {"SerieNf", QStringLiteral("1")},
    });

    // Processing dates of every module: the first day of the demo year, so
    // the year's entries pass the processing-date guard.
    for (const char* table : {"Contcfg", "Escricfg", "Faturcfg", "Crecfg"}) {
        RowWriter config(ctx.db, QString::fromLatin1(table));
        config.append({{"Filial", b.filial}, {"Data", yearStart}});
    }
    RowWriter estoque(ctx.db, QStringLiteral("Estoqcfg"));
    // Estoqcfg gets the same processing date but also carries its own flags and counters, so it is
    // written apart from the loop.
    estoque.append({{"Filial", b.filial},
                    {"CRECOB", "S"},
                    {"Contabil", "S"},
                    {"Data", yearStart},
                    {"UltimaNota", 0},
                    {"Perc_MP135", 0.0}});

    RowWriter limites(ctx.db, QStringLiteral("Limitcod"));
    // Each code kind has a start, an end and a last-used code. The customer, supplier, bank and
    // Div last-used codes follow the demo's first codes and bank count, while Ven, Tra and Out
    // stay at the start of their range.
    limites.append({
        {"Filial", b.filial},      {"Cod_IniCli", 100000},
        {"Cod_FimCli", 199999},    {"UltCod_Cli", firstCustomerCode + 59},
        {"Cod_IniVen", 300000},    {"Cod_FimVen", 309999},
        {"UltCod_Ven", 300000},    {"Cod_IniFor", 200000},
        {"Cod_FimFor", 299999},    {"UltCod_For", firstSupplierCode + 24},
        {"Cod_IniBan", 1},         {"Cod_FimBan", 99},
        {"UltCod_Ban", bankCount}, {"Cod_IniTra", 310000},
        {"Cod_FimTra", 319999},    {"UltCod_Tra", 310000},
        {"Cod_IniOut", 320000},    {"Cod_FimOut", 329999},
        {"UltCod_Out", 320000},    {"Cod_IniDiv", 900000},
        {"Cod_FimDiv", 949999},    {"UltCod_Div", firstContractCustomerCode + 7},
    });

    RowWriter parametros(ctx.db, QStringLiteral("ParametrosEmpresa"));
    // One parameter row per branch, keyed by branch and parameter name.
    parametros.append({{"Filial", b.filial}, {"NomeParametro", "DirImpTmp"}, {"ValorStr", "ImpTmp"}});
}

}  // namespace demo
