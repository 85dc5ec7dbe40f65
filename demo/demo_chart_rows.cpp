/*
 * Writes one branch's chart of accounts and basic registers into the company database, using one
 * RowWriter per table. writeChart fills the eight level tables, Conniv1 to Conniv8, from the
 * chart's per-level rows. It then writes one Contas row per account with its level codes and any
 * optional statement, cost-centre, referential and depreciation fields. writeBranchRegisters adds
 * cost centres, business lines, parties, banks and group grants, each tagged with the branch's
 * Filial. Neither function opens a transaction of its own.
 */
#include "demo/demo_rows.h"
#include "demo/demo_writers.h"

namespace demo {

namespace {

// Useful life in months gives the annual rate truncated to three decimals
// and the last month depreciated, as the account register computes them.
double annualRate(int vidaUtil)
{
    // Integer division truncates before the scale-down: 36 months gives 1200000 / 36 = 33333, so
    // 33.333 percent a year. Callers pass only a positive life, which writeChart checks.
    return static_cast<double>(1200000 / vidaUtil) / 1000.0;
}

QString lastDepreciationMonth(const QDate& acquired, int vidaUtil)
{
    // Counting from day 1 of the acquisition month makes that month the first of the life, so the
    // last comes vidaUtil - 1 months later: month 3 of a year with a 12-month life ends in month 2
    // of the next year.
    const QDate last = QDate(acquired.year(), acquired.month(), 1).addMonths(vidaUtil - 1);
    return last.toString(QStringLiteral("yyyyMM"));
}

}  // namespace

void writeChart(BranchContext& ctx)
{
    const DemoChart& chart = ctx.chart;
    // levels is zero-based, so level n reads levels[n - 1] and writes table Conniv<n> with columns
    // suffixed n; Classif_Aux is left empty.
    for (int level = 1; level <= 8; ++level) {
        RowWriter conniv(ctx.db, QStringLiteral("Conniv%1").arg(level));
        for (const LevelRow& row : chart.levels[level - 1]) {
            FieldValues values{
                {"Filial", ctx.branch.filial},
                {QStringLiteral("Nivel%1").arg(level), row.code},
                {QStringLiteral("Descric%1").arg(level), row.description},
                {QStringLiteral("Classif_Aux%1").arg(level), QString()},
            };
            if (level == 5 && !row.n5Deprec.isEmpty())
                values.append({"N5Deprec", row.n5Deprec});
            conniv.append(values);
        }
    }

    const QDate created(demoYear - 1, 12, 1);
    RowWriter contas(ctx.db, QStringLiteral("Contas"));
    for (const AccountDef& a : chart.accounts) {
        // A first level of 01 or 02 puts the account on the balance sheet; an empty first
        // statement level keeps it out of the statement and leaves its NivDemo columns unwritten.
        const bool patrimonial = a.niveis[0] == QLatin1String("01") || a.niveis[0] == QLatin1String("02");
        const bool inStatement = !a.nivDemo[0].isEmpty();
        // Des_Conta keeps the first 30 characters of the name, and Nivel9 pads the reduced code to
        // six digits, so 123 becomes 000123.
        FieldValues values{
            {"Filial", ctx.branch.filial},
            {"Cod_Reduz", a.codReduz},
            {"Nome", a.nome},
            {"Balancete", a.balancete ? "S" : "N"},
            {"Des_Conta", a.nome.left(30)},
            {"SaiBalanco", patrimonial ? "S" : "N"},
            {"SaiDemo", inStatement ? "S" : "N"},
            {"Nivel9", QStringLiteral("%1").arg(a.codReduz, 6, 10, QLatin1Char('0'))},
            {"DataCad", created},
        };
        for (int i = 0; i < 8; ++i)
            values.append({QStringLiteral("Nivel%1").arg(i + 1), a.niveis[i]});
        if (inStatement)
            for (int i = 0; i < 4; ++i)
                values.append({QStringLiteral("NivDemo%1").arg(i + 1), a.nivDemo[i]});
        // Optional columns are appended only when set, so a zero counterpart, an empty cost centre
        // or an empty referential account adds nothing.
        if (a.contraP != 0)
            values.append({"ContraP", a.contraP});
        if (!a.ccusto.isEmpty())
            values.append({"Cod_CCusto", a.ccusto});
        if (!a.referencial.isEmpty())
            values.append({"ContaReferencialSped", a.referencial});
        // A positive useful life adds all four depreciation fields together; otherwise none of
        // them is written.
        if (a.vidaUtil > 0) {
            values.append({"VidaUtil", a.vidaUtil});
            values.append({"Data_Aquis", a.dataAquis});
            values.append({"PercDeprAno", annualRate(a.vidaUtil)});
            values.append({"AnoMesFimDepr", lastDepreciationMonth(a.dataAquis, a.vidaUtil)});
        }
        contas.append(values);
    }
}

void writeBranchRegisters(BranchContext& ctx)
{
    const int filial = ctx.branch.filial;
    RowWriter centros(ctx.db, QStringLiteral("Centcust"));
    // The third value is Cod_Local, one of the location codes 1 to 3 that writeCompanyRegisters
    // puts in LocalCC.
    const QList<std::tuple<QString, const char*, int>> centres{
        {costCentres[0], "ADMINISTRACAO", 1}, {costCentres[1], "COMERCIAL", 1},
        {costCentres[2], "FINANCEIRO", 1},    {costCentres[3], "LOGISTICA", 2},
        {costCentres[4], "PRODUCAO", 3},      {costCentres[5], "TECNOLOGIA DA INFORMACAO", 1},
    };
    for (const auto& [code, name, local] : centres)
        centros.append({{"Filial", filial}, {"Cod_CCusto", code}, {"Desc_Custo", name}, {"Cod_Local", local}});

    RowWriter negocios(ctx.db, QStringLiteral("Negocio"));
    negocios.append({{"Filial", filial}, {"CodNegocio", 1}, {"Descricao", "COMERCIO VAREJISTA"}});
    negocios.append({{"Filial", filial}, {"CodNegocio", 2}, {"Descricao", "COMERCIO ATACADISTA"}});
    negocios.append({{"Filial", filial}, {"CodNegocio", 3}, {"Descricao", "PRESTACAO DE SERVICOS"}});
    negocios.append({{"Filial", filial}, {"CodNegocio", 88}, {"Descricao", "ORDENS DE SERVICO"}});

    RowWriter clifor(ctx.db, QStringLiteral("Clifor"));
    for (const Party& p : ctx.parties)
        clifor.append({{"Filial", filial}, {"Cod_Clifor", p.code}, {"Nome", p.name}, {"Cod_Contab", p.code}});

    RowWriter bancos(ctx.db, QStringLiteral("Banco"));
    // Banks are numbered from 1 in array order, and each Contabil is the chart code of that bank's
    // role.
    const Role bankRoles[bankCount] = {Role::Bank1, Role::Bank2, Role::Bank3};
    for (int i = 0; i < bankCount; ++i)
        bancos.append({{"Filial", filial}, {"Cod_Banco", i + 1}, {"Contabil", ctx.chart.code(bankRoles[i])}});

    // Group grants of the branch: ANA works in the accounting group.
    RowWriter grants(ctx.db, QStringLiteral("GruposPorUsuario"));
    grants.append({{"CodFilGrupo", filial}, {"CodGrupo", 1}, {"CodUsuario", "SUP"}});
    grants.append({{"CodFilGrupo", filial}, {"CodGrupo", 2}, {"CodUsuario", "ANA"}});
}

}  // namespace demo
