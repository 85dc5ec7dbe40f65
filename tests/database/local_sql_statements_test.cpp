// Every statement shape the program issues in its local SQL dialect, run as
// written against a small company and installation, with the parameters bound.

#include "database/database.h"
#include "database/engine_error.h"
#include "database/query.h"
#include "database/table.h"
#include "support/temp_company.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QTemporaryDir>

using db::Database;
using db::Query;

namespace {

using Values = QList<std::pair<const char*, QVariant>>;

// Opens the table before insert() and writes the row only at post(), so every row is complete when
// it lands. Fields left out of values are never set here and keep whatever the table gives a new
// row.
void addRow(Database& database, const QString& table, const Values& values)
{
    db::Table t(database, table);
    t.open();
    t.insert();
    for (const auto& [field, value] : values)
        t.setValue(QString::fromLatin1(field), value);
    t.post();
}

// Joins the parts with a line break between them and none at the end. For example, {"Select *",
// "From HistCon"} gives "Select *\nFrom HistCon", so multi-line statements reach the engine with
// their breaks.
QString lines(std::initializer_list<const char*> parts)
{
    QStringList l;
    for (const char* p : parts)
        l << QString::fromUtf8(p);
    return l.join(QLatin1Char('\n'));
}

// The code and Nivel9 are passed separately so a row can disagree with itself, as code 30 with
// Nivel9 "000031" does. Passing "" for n5 stores a blank Nivel5 rather than leaving it unset.
// Nivel2, Nivel3 and Nivel6 to Nivel8 are the same for every account.
Values account(int branch, int code, const char* name, const char* n1, const char* n4, const char* n5, const char* n9)
{
    return {{"Filial", branch},   {"Cod_Reduz", code},  {"Nome", QString::fromUtf8(name)},
            {"Nivel1", n1},       {"Nivel2", "001"},    {"Nivel3", "001"},
            {"Nivel4", n4},       {"Nivel5", n5},       {"Nivel6", "000001"},
            {"Nivel7", "000001"}, {"Nivel8", "000001"}, {"Nivel9", n9}};
}

// Takes values by copy, so the base list built by account() is extended without being changed at
// the call site.
Values withMore(Values values, const Values& more)
{
    values.append(more);
    return values;
}

// Branch 1 holds most rows; branch 3 one line of a client-specific batch,
// branch 4 one account.
void fillCompany(Database& d)
{
    // The case counts rest on these rows: five accounts in branch 1 ("account count" 5), six in
    // all ("export accounts" 6), and VidaUtil set only on codes 30 and 40, so "depreciation: asset
    // accounts" finds 2.
    addRow(d, "Contas", account(1, 10, "CAIXA", "01", "001", "0001", "000010"));
    // The repair case finds this row because its blank Nivel5 counts as null once IS NULL operands
    // are wrapped in NULLIF(x, ''). It is the first of that case's two rows, so the case expects
    // "20".
    addRow(d, "Contas", account(1, 20, "Ação trabalhista", "02", "001", "", "000020"));  // blank Nivel5
    // Cast(Nivel9 as integer) gives 31 here, which is not Cod_Reduz 30, so the repair case finds
    // this row as well. Its cost centre 0100000000 joins to PRODUCAO with Cod_Local 2, which is
    // the one row kept when the asset listing adds every optional condition.
    addRow(d, "Contas",
           withMore(account(1, 30, "MÁQUINAS", "01", "002", "0002", "000031"),  // wrong Nivel9
                    {{"VidaUtil", 60}, {"ContraP", 31}, {"Cod_CCusto", "0100000000"}, {"PercDeprAno", 20.0}}));
    // The name starts with "(", which sorts before every letter, so "account list" ordered by Nome
    // expects code 31 first.
    addRow(d, "Contas", account(1, 31, "(-) DEPRECIAÇÃO MÁQUINAS", "01", "002", "0002", "000031"));
    // Nivel1 "02" keeps this asset out of the worksheet for level 1 "01", leaving only code 30
    // with ContraP 31.
    addRow(d, "Contas",
           withMore(account(1, 40, "VEÍCULOS", "02", "001", "0001", "000040"),
                    {{"VidaUtil", 48}, {"ContraP", 41}, {"Cod_CCusto", "0200000000"}}));
    // The only branch 4 row. "asset export" reads it alone, and it is also why the plain export
    // sees six accounts where branch 1 has five.
    addRow(d, "Contas", account(4, 10, "CAIXA FILIAL 4", "01", "001", "0001", "000010"));

    // PASSIVO is inserted before ATIVO, so "level list" gets "01" first only through its Order By
    // Descric1. The level-1 export also expects "01" first with no ORDER BY, so that read must
    // come back in key order.
    addRow(d, "Conniv1", {{"Filial", 1}, {"Nivel1", "02"}, {"Descric1", "PASSIVO"}});
    addRow(d, "Conniv1", {{"Filial", 1}, {"Nivel1", "01"}, {"Descric1", "ATIVO"}});
    // The only level table other than Conniv1 that has rows, so the export loop expects one row
    // for level 5 and none for levels 2 to 4 and 6 to 8.
    addRow(d, "Conniv5", {{"Filial", 1}, {"Nivel5", "0002"}, {"Descric5", "MAQUINAS"}, {"N5Deprec", "10"}});
    // Both cost centres sit in branch 1, so the asset listing joined on Filial and Cod_CCusto
    // gives one location per asset: 2 for code 30 and 1 for code 40.
    addRow(d, "Centcust", {{"Filial", 1}, {"Cod_CCusto", "0100000000"}, {"Desc_Custo", "PRODUCAO"}, {"Cod_Local", 2}});
    addRow(d, "Centcust",
           {{"Filial", 1}, {"Cod_CCusto", "0200000000"}, {"Desc_Custo", "ADMINISTRACAO"}, {"Cod_Local", 1}});
    // Code 12 goes in before 3. "history list" gets 3 first by name (ABERTURA), and the plain
    // export gets 3 first only through key order.
    addRow(d, "Histcon", {{"HCodigo", 12}, {"HNome", "PAGTO FORNECEDOR"}});
    addRow(d, "Histcon", {{"HCodigo", 3}, {"HNome", "ABERTURA"}});
    // Inserted as 7 and then 1. Ordered by code, 1 (ALMOXARIFADO) comes first; ordered by
    // description, ALMOXARIFADO also sorts before ESCRITÓRIO; MAX(CODIGO) gives 7.
    addRow(d, "LocalCC", {{"Codigo", 7}, {"Descricao", "ESCRITÓRIO"}});
    addRow(d, "LocalCC", {{"Codigo", 1}, {"Descricao", "ALMOXARIFADO"}});
    // The pick list matches with UPPER(NoMunicipio) like 'SÃO%', so it finds this row only if
    // UPPER turns the accented lower-case "ã" into "Ã".
    addRow(d, "Munic", {{"CoMunicipio", "3550308"}, {"NoMunicipio", "São Paulo"}});
    addRow(d, "Munic", {{"CoMunicipio", "3304557"}, {"NoMunicipio", "Rio de Janeiro"}});

    // The only DirImpTmp row, so the case with no branch filter and the one for branch 1 both find
    // exactly one row. The value ends in a backslash, which must come back unchanged.
    addRow(d, "ParametrosEmpresa", {{"Filial", 1}, {"NomeParametro", "DirImpTmp"}, {"ValorStr", "C:\\TMP\\"}});
    // The name contains an apostrophe; the statement matches it by writing 'D''Agua', the doubled
    // quote of standard SQL.
    addRow(d, "ParametrosEmpresa", {{"Filial", 2}, {"NomeParametro", "D'Agua"}, {"ValorStr", "X"}});

    // Group 5 ties the user to an active group and to the permission's row. With one row in each
    // table, the three-table join yields exactly one row.
    addRow(d, "GruposPorUsuario", {{"CodFilGrupo", 1}, {"CodGrupo", 5}, {"CodUsuario", "ANA"}});
    addRow(d, "GruposUsuarios", {{"CodigoGrupo", 5}, {"DescGrupo", "CONTABIL"}, {"Ativo", "S"}});
    addRow(d, "PermissoesPorGrupo",
           {{"CodGrupoUsuario", 5},
            {"Permissao", "S"},
            {"NomePermissao", "ExcluirNegocio"},
            {"DescPermissao", QString::fromUtf8("Excluir negócio")}});
    addRow(d, "Permissoes",
           {{"NomePermissao", "ExcluirNegocio"}, {"DescPermissao", QString::fromUtf8("Excluir negócio")}});

    // Four batch headers, three of them dated in February 2005 ("export batches of a period"
    // expects 3). Of these, only batch 20050201 is type 2, so "depreciation: old headers" deletes
    // one row; batch 77 of type 2 is in March.
    const QDate feb1(2005, 2, 1);
    addRow(d, "Lotectb",
           {{"Filial", 1}, {"Num_Lote", 20050201}, {"Tipo_Lote", 2}, {"Dt_Movim", feb1}, {"Sistema", "S"}});
    addRow(d, "Lotectb", {{"Filial", 1}, {"Num_Lote", 10}, {"Tipo_Lote", 8}, {"Dt_Movim", QDate(2005, 2, 5)}});
    addRow(d, "Lotectb", {{"Filial", 1}, {"Num_Lote", 77}, {"Tipo_Lote", 2}, {"Dt_Movim", QDate(2005, 3, 1)}});
    addRow(d, "Lotectb", {{"Filial", 3}, {"Num_Lote", 20050210}, {"Tipo_Lote", 5}, {"Dt_Movim", QDate(2005, 2, 10)}});
    // Ano_Mes is derived from the date, e.g. 2005-02-15 gives "200502", so the month filters and
    // the date filters agree. D_C is 0 on every line.
    auto line = [&](int branch, int batch, int type, int code, const QDate& day, double amount, const char* mark,
                    int business, const char* document) {
        addRow(d, "Loteictb",
               {{"Filial", branch},
                {"Num_Lote", batch},
                {"Tipo_Lote", type},
                {"Cod_Reduz", code},
                {"Dt_Movim", day},
                {"Ano_Mes", day.toString("yyyyMM")},
                {"Vlr_Contab", amount},
                {"Marcacao", mark},
                {"CodNegocio", business},
                {"Documento", document},
                {"D_C", 0}});
    };
    // Two February lines and one March line carry CodNegocio 1 in branch 1, so "business usage
    // count" gives 3. Only the two February lines with type 2 and mark XX fall under the model 2
    // bulk delete.
    line(1, 20050201, 2, 10, feb1, 100, "XX", 1, "A1");
    // Code 310 falls outside COD_REDUZ BETWEEN 1 AND 100, so the correction case finds three of
    // the four February lines of branch 1: codes 10, 20 and 30.
    line(1, 20050201, 2, 310, feb1, 100, "XX", 1, "A1");
    // Dated 5 February, this line is the last of the three that "delete lines up to a date"
    // (Dt_Movim <= 2005-02-05) removes along with the two lines of 1 February.
    line(1, 10, 8, 20, QDate(2005, 2, 5), 50, "", 2, "");
    // The only March line. With it, "general ledger items" from 200502 to 200503 counts five lines
    // for branch 1, while "journal items" for February counts four.
    line(1, 77, 2, 10, QDate(2005, 3, 1), 30, "XX", 1, "");
    // Together with the two lines of 1 February, this makes three type 2 lines in 200502, which
    // "lines of a month" and "depreciation: old lines" both count. Its mark OO makes it the single
    // line that the model 3 delete removes.
    line(1, 20050201, 2, 30, QDate(2005, 2, 15), 40, "OO", 0, "");
    // Branch 3's only line. It is dated in February, so the period export counts 5 of the 6 lines,
    // and its document AD1 is what the client-specific delete removes.
    line(3, 20050210, 5, 900001, QDate(2005, 2, 10), 1000, "", 0, "AD1");

    // 900001 lies inside the open range 899999 to 950000 used for contract customers; 12 does not.
    addRow(d, "Clifor", {{"Filial", 1}, {"Cod_Clifor", 900001}, {"Nome", "CLIENTE CONTRATO"}});
    addRow(d, "Clifor", {{"Filial", 1}, {"Cod_Clifor", 12}, {"Nome", "FORNECEDOR"}});
    const QDate feb10(2005, 2, 10);
    // D1 is a system "0" document with contract AD1 and value 1000. P1 below is system "1", so
    // every filter on Sistema "0" leaves it out.
    addRow(d, "Duplicat",
           {{"Filial", 1},
            {"Sistema", "0"},
            {"Cod_Clifor", 900001},
            {"Duplicata", "D1"},
            {"Data_Ent", feb10},
            {"Data_Ven", QDate(2005, 3, 10)},
            {"Valor", 1000.0},
            {"Contratant", 900001},
            {"Contrato", "AD1"},
            {"Cod_Banco", 341}});
    addRow(d, "Duplicat",
           {{"Filial", 1},
            {"Sistema", "1"},
            {"Cod_Clifor", 12},
            {"Duplicata", "P1"},
            {"Data_Ent", feb10},
            {"Valor", 50.0}});
    // Two settlements of D1. Only sequence 1 matches B.Num_Seq = 1, and sequence 2 (history 9)
    // matches too when HistJuros is 9, which is why those cases count 1 and 2. Both tables have
    // Valor and Cod_Banco: the bare name gives the settlement's 990, and the suffixed Valor_1
    // gives the document's 1000.
    addRow(d, "Baixadpl",
           {{"Filial", 1},
            {"Sistema", "0"},
            {"Cod_Clifor", 900001},
            {"Duplicata", "D1"},
            {"Data_Ent", feb10},
            {"Num_Seq", 1},
            {"Data_Con", QDate(2005, 2, 20)},
            {"Valor", 990.0},
            {"Cod_Histo", 1},
            {"Cod_Banco", 237}});
    addRow(d, "Baixadpl",
           {{"Filial", 1},
            {"Sistema", "0"},
            {"Cod_Clifor", 900001},
            {"Duplicata", "D1"},
            {"Data_Ent", feb10},
            {"Num_Seq", 2},
            {"Data_Con", QDate(2005, 2, 21)},
            {"Valor", 15.0},
            {"Cod_Histo", 9},
            {"Cod_Banco", 237}});
    // Registered on 10 February, so it lies in the February period, on that day, and inside the
    // code range 'AD0' to 'AD9'.
    addRow(d, "Aditivo", {{"Filial", 1}, {"Cod_Aditiv", "AD1"}, {"Contratant", 900001}, {"Data_Cad", feb10}});
    // Invoice 100 (type 1) and invoice 101 below (type 3, client 40000, Est_Hist 75) both fall in
    // February. Model 2 counts both, 100 first by date; model 3 keeps only 101.
    addRow(d, "Notas",
           {{"Filial", 1},
            {"Num_Nota", 100},
            {"Tipo_Nota", 1},
            {"Cod_Clifor", 12},
            {"Dt_Entrada", feb10},
            {"Nat_Oper", 5102},
            {"Vlr_Nota", 500.0},
            {"SERIE", "1"}});
    addRow(d, "Notas",
           {{"Filial", 1},
            {"Num_Nota", 101},
            {"Tipo_Nota", 3},
            {"Cod_Clifor", 40000},
            {"Dt_Entrada", QDate(2005, 2, 11)},
            {"Nat_Oper", 5933},
            {"Est_Hist", 75}});
}

// The installation's company table as an older version of the program left
// it: without the fields the start-up adds.
db::TableDef oldEmpresa()
{
    // Keyed on Codigo and lacking LOJA and the three boolean columns, so each of the four ALTER
    // cases adds a new column and the first fill UPDATE finds LOJA null in both rows.
    return {"Empresa",
            {db::shortInt("Codigo"), db::alpha("Nome", 30), db::alpha("Diretorio", 30), db::memo("PWD"),
             db::number("Grupo")},
            {"Codigo"},
            {}};
}

// Picks which database a case runs against: the company fixture or the installation file.
enum class On { Company, Installation };

// A negative rows value means the statement must fail with an EngineError. A null field means no
// value is checked, and a field is checked only when rows is positive.
struct StatementCase {
    const char* what;
    On on;
    QString statement;
    Values parameters;
    int rows;                     // rows read (SELECT) or changed (other statements)
    const char* field = nullptr;  // SELECT: a field of the first row...
    QString value = {};           // ...and its value as text (dates ISO)
};

// A full Windows path, while the installation file really lives in a temporary folder. The
// statements work only because translation reduces a path to its table name, here Empresa, and
// keeps the path aside.
const QString empresaPath = QStringLiteral("C:\\Arquivos de programas\\Velkor\\Empresa.db");

QList<StatementCase> statementCases()
{
    // Shared by the period cases: February 2005 as the first and last day, and the day the
    // documents and the contract were entered.
    const QDate feb1(2005, 2, 1), feb28(2005, 2, 28), feb10(2005, 2, 10);
    using C = StatementCase;
    // The installation cases depend on their order: the ALTERs must come before the UPDATE, which
    // changes 2 rows the first time and 0 the second, and "clone: destination company" reads Loja
    // "2" only because that UPDATE copied Codigo into LOJA. That case asks for "Loja" while the
    // column was added as LOJA, so it relies on field names being matched without regard to case.
    QList<StatementCase> cases{
        // Installation: the start-up upgrade of the company table, then its readers.
        C{"upgrade adds LOJA", On::Installation, "ALTER TABLE \"" + empresaPath + "\"  ADD LOJA SMALLINT", {}, 0},
        C{"upgrade adds MULTIEMPRESAS",
          On::Installation,
          "ALTER TABLE \"" + empresaPath + "\"  ADD MULTIEMPRESAS BOOLEAN",
          {},
          0},
        C{"upgrade adds CLIENTEUNICO",
          On::Installation,
          "ALTER TABLE \"" + empresaPath + "\"  ADD CLIENTEUNICO BOOLEAN",
          {},
          0},
        C{"upgrade adds PRODUTOUNICO",
          On::Installation,
          "ALTER TABLE \"" + empresaPath + "\"  ADD PRODUTOUNICO BOOLEAN",
          {},
          0},
        C{"upgrade fills LOJA",
          On::Installation,
          "UPDATE \"" + empresaPath + "\"   SET LOJA = CODIGO WHERE LOJA IS NULL",
          {},
          2},
        C{"upgrade on an upgraded table changes nothing",
          On::Installation,
          "UPDATE \"" + empresaPath + "\"   SET LOJA = CODIGO WHERE LOJA IS NULL",
          {},
          0},
        C{"company pick list",
          On::Installation,
          " SELECT Codigo as Codigo, Nome as Descricao FROM \"Empresa.DB\" Empresa  Where UPPER(Nome) like ('%BETA%')",
          {},
          1,
          "Descricao",
          "Beta Ltda"},
        C{"clone: destination company",
          On::Installation,
          lines({" Select *from empresa.db", " Where codigo = 2"}),
          {},
          1,
          "Loja",
          "2"},

        // Company parameters.
        C{"parameter of every branch",
          On::Company,
          "Select *from ParametrosEmpresa where NomeParametro='DirImpTmp'",
          {},
          1,
          "ValorStr",
          "C:\\TMP\\"},
        C{"parameter of a branch",
          On::Company,
          "Select *from ParametrosEmpresa where filial=1 and NomeParametro='DirImpTmp'",
          {},
          1,
          "ValorStr",
          "C:\\TMP\\"},
        C{"parameter name with a doubled quote",
          On::Company,
          "Select *from ParametrosEmpresa where filial=2 and NomeParametro='D''Agua'",
          {},
          1,
          "ValorStr",
          "X"},

        // Branch selection and permissions.
        C{"account-code repair: wrong Nivel9 and blank Nivel5",
          On::Company,
          lines({"Select Filial, Cod_Reduz", "From Contas", "Where Filial = :CodFilial",
                 "     and (Cod_Reduz <> Cast(Nivel9 as integer) or",
                 "            (Nivel5 is null  or Nivel6 is null or Nivel7 Is null or Nivel8 is Null or Nivel9 is "
                 "Null) )"}),
          {{"CodFilial", 1}},
          2,
          "Cod_Reduz",
          "20"},
        C{"permission join",
          On::Company,
          lines({" SELECT Gruposporusuario.CodFilGrupo, Permissoesporgrupo.CodGrupoUsuario, Gruposusuarios.DescGrupo, "
                 "Gruposporusuario.CodUsuario,",
                 " Permissoesporgrupo.Permissao, Permissoesporgrupo.NomePermissao, Permissoesporgrupo.DescPermissao",
                 " FROM \"GruposPorUsuario.DB\" Gruposporusuario, \"PermissoesPorGrupo.DB\" Permissoesporgrupo,",
                 " \"GruposUsuarios.db\" Gruposusuarios",
                 " WHERE   (Permissoesporgrupo.CodGrupoUsuario = Gruposporusuario.CodGrupo)",
                 " AND  (Gruposusuarios.CodigoGrupo = Gruposporusuario.CodGrupo)", " AND  (Gruposusuarios.Ativo = 'S')",
                 " AND Gruposporusuario.CodFilGrupo=1 and Gruposporusuario.CodUsuario='ANA'",
                 " AND Permissoesporgrupo.NomePermissao='ExcluirNegocio'"}),
          {},
          1,
          "DescGrupo",
          "CONTABIL"},
        C{"permission display name",
          On::Company,
          "Select DescPermissao from permissoes where NomePermissao='ExcluirNegocio'",
          {},
          1,
          "DescPermissao",
          "Excluir negócio"},

        // Registers.
        C{"level list",
          On::Company,
          lines({"Select Nivel1,Descric1", "From Conniv1", "Where Filial = :Filial", "Order By Descric1"}),
          {{"Filial", 1}},
          2,
          "Nivel1",
          "01"},
        C{"locations by code",
          On::Company,
          "SELECT * FROM LOCALCC ORDER BY CODIGO",
          {},
          2,
          "Descricao",
          "ALMOXARIFADO"},
        C{"locations by description", On::Company, "SELECT * FROM LOCALCC ORDER BY DESCRICAO", {}, 2, "Codigo", "1"},
        C{"highest location code", On::Company, "SELECT MAX(CODIGO) ULTIMO FROM LOCALCC", {}, 1, "ULTIMO", "7"},
        C{"business usage count",
          On::Company,
          "Select count(*) as Quantidade from Loteictb where Filial = 1 and CodNegocio = 1",
          {},
          1,
          "Quantidade",
          "3"},
        C{"account count", On::Company, "Select count (*) as Total from contas where filial = 1", {}, 1, "Total", "5"},
        C{"account pick list, accented text starting",
          On::Company,
          " SELECT Cod_Reduz as Codigo, NOME as Descricao FROM \"Contas.DB\" Contas where Filial = 1 and "
          "UPPER(NOME) like ('AÇÃO%')",
          {},
          1,
          "Codigo",
          "20"},
        C{"account pick list, accented text contained, ordered",
          On::Company,
          " SELECT Cod_Reduz as Codigo, Nome as Descricao FROM \"Contas.DB\" Contas  Where filial=1 and "
          "UPPER(Nome) like ('%MÁQUINAS%') Order by Cod_Reduz",
          {},
          2,
          "Descricao",
          "MÁQUINAS"},
        C{"municipality pick list",
          On::Company,
          " SELECT CoMunicipio as Codigo, NoMunicipio as Descricao FROM \"Munic.DB\" Munic  Where "
          "UPPER(NoMunicipio) like ('SÃO%')",
          {},
          1,
          "Codigo",
          "3550308"},
        C{"clone: source row",
          On::Company,
          lines({" Select *from Contas.DB", " Where 0=0", " and Filial = 1", " and Cod_Reduz = 30"}),
          {},
          1,
          "Nome",
          "MÁQUINAS"},
        C{"contract customers",
          On::Company,
          lines({"Select *", "From Clifor", "Where Filial = :CodFil", "      and Cod_Clifor > 899999",
                 "      and Cod_Clifor < 950000"}),
          {{"CodFil", 1}},
          1,
          "Nome",
          "CLIENTE CONTRATO"},

        // Batch entry and utilities.
        C{"account list",
          On::Company,
          lines({"Select *", "From Contas", "Where Filial = :Filial", "Order By Nome"}),
          {{"Filial", 1}},
          5,
          "Cod_Reduz",
          "31"},
        C{"history list", On::Company, lines({"Select *", "From HistCon", "Order By HNome"}), {}, 2, "HCodigo", "3"},
        C{"copy: source header",
          On::Company,
          lines({"Select * from LoteCtb", "Where Filial = 1", "  and Num_Lote = 10", "  and Tipo_Lote = 8"}),
          {},
          1,
          "Dt_Movim",
          "2005-02-05"},
        C{"copy: source lines",
          On::Company,
          lines({"Select * from LoteiCtb", "Where Filial = 1", "  and Num_Lote = 10", "  and Tipo_Lote = 8"}),
          {},
          1,
          "Cod_Reduz",
          "20"},
        C{"delete lines up to a date",
          On::Company,
          lines({"Delete from loteictb", "Where Filial = :CodFil", "     and Dt_Movim <= :DataBase"}),
          {{"CodFil", 1}, {"DataBase", QDate(2005, 2, 5)}},
          3},
        C{"lines of a month with a double-quoted type",
          On::Company,
          lines({"SELECT *", "  FROM LOTEICTB", " WHERE FILIAL = :P-FIL", "   AND TIPO_LOTE = \"2\"",
                 "   AND ANO_MES = :P-ANOMES"}),
          {{"P-FIL", 1}, {"P-ANOMES", "200502"}},
          3},
        C{"ledger inquiry: empty result",
          On::Company,
          lines({"Select *", "From LoteiCtb", "Where filial = -1"}),
          {},
          0},

        // Books.
        C{"general ledger items",
          On::Company,
          lines({"Select *", "From LoteiCtb", "Where filial = :CodFil", "     and Ano_Mes >= :AnoMesIni",
                 "     and Ano_Mes <= :AnoMesFim", "Order By Cod_Reduz, Dt_Movim, Tipo_Lote, Cheque, Autoincremento"}),
          {{"CodFil", 1}, {"AnoMesIni", "200502"}, {"AnoMesFim", "200503"}},
          5,
          "Cod_Reduz",
          "10"},
        C{"journal items",
          On::Company,
          lines({"Select *From LoteiCtb", " Where filial = :CodFil", " and Dt_Movim >= :DataIni",
                 " and Dt_Movim <= :DataFim", "Order By Dt_Movim, Cheque,AutoIncremento, Cod_Reduz"}),
          {{"CodFil", 1}, {"DataIni", feb1}, {"DataFim", feb28}},
          4,
          "Dt_Movim",
          "2005-02-01"},

        // Depreciation and fixed assets.
        C{"depreciation: old headers",
          On::Company,
          "DELETE FROM LOTECTB WHERE FILIAL = 1 AND TIPO_LOTE = 2 AND DT_MOVIM BETWEEN '01.02.2005' AND '28.02.2005'",
          {},
          1},
        C{"depreciation: old lines",
          On::Company,
          "DELETE FROM LOTEICTB WHERE FILIAL = 1 AND TIPO_LOTE = 2 AND ANO_MES = '200502'",
          {},
          3},
        C{"depreciation: non-numeric batch type fails",
          On::Company,
          "DELETE FROM LOTECTB WHERE FILIAL = 1 AND TIPO_LOTE = x2 AND DT_MOVIM BETWEEN '01.02.2005' AND '28.02.2005'",
          {},
          -1},
        C{"depreciation: asset accounts",
          On::Company,
          "SELECT * FROM CONTAS WHERE FILIAL = 1 AND VIDAUTIL > 0",
          {},
          2,
          "Cod_Reduz",
          "30"},
        C{"worksheet: assets under level 1 \"01\"",
          On::Company,
          "SELECT FILIAL, COD_REDUZ, CONTRAP FROM CONTAS WHERE FILIAL = :P-FIL AND VIDAUTIL > 0 AND NIVEL1 = :P-N1",
          {{"P-FIL", 1}, {"P-N1", "01"}},
          1,
          "CONTRAP",
          "31"},
        C{"asset listing",
          On::Company,
          lines({"SELECT A.*, B.COD_LOCAL", "  FROM CONTAS A, CENTCUST B", " WHERE A.FILIAL = :P-FIL",
                 "   AND B.FILIAL = A.FILIAL", "   AND B.COD_CCUSTO = A.COD_CCUSTO", "   AND A.VIDAUTIL > 0",
                 " ORDER BY NIVEL4, NIVEL5, COD_CCUSTO"}),
          {{"P-FIL", 1}},
          2,
          "Cod_Reduz",
          "40"},
        C{"asset listing with every optional condition",
          On::Company,
          lines({"SELECT A.*, B.COD_LOCAL", "  FROM CONTAS A, CENTCUST B", " WHERE A.FILIAL = :P-FIL",
                 "   AND B.FILIAL = A.FILIAL", "   AND B.COD_CCUSTO = A.COD_CCUSTO", "   AND A.VIDAUTIL > 0",
                 " AND A.NIVEL4 = :P-NV4", " AND A.NIVEL5 = :P-NV5", " AND A.COD_CCUSTO = :P-CCU",
                 " AND B.COD_LOCAL = :P-LOC", " ORDER BY NIVEL4, NIVEL5, COD_CCUSTO"}),
          {{"P-FIL", 1}, {"P-NV4", "002"}, {"P-NV5", "0002"}, {"P-CCU", "0100000000"}, {"P-LOC", 2}},
          1,
          "COD_LOCAL",
          "2"},
        C{"asset export",
          On::Company,
          lines({"SELECT *", "FROM CONTAS", "WHERE FILIAL = 4"}),
          {},
          1,
          "Nome",
          "CAIXA FILIAL 4"},

        // Postings from other modules.
        C{"documents of a day",
          On::Company,
          lines({"Select Filial, Sistema, Cod_Clifor, Duplicata, Data_Ent", "From Duplicat", "Where Filial = :CodFil",
                 "     and Sistema = :CodSis", "     and Data_Ent >= :DataIni", "     and Data_Ent <= :DataFim",
                 "Order By Data_Ent, Cod_Clifor"}),
          {{"CodFil", 1}, {"CodSis", "0"}, {"DataIni", feb10}, {"DataFim", feb10}},
          1,
          "Duplicata",
          "D1"},
        C{"aditivos of a period",
          On::Company,
          lines({"Select * From Aditivo", "Where Filial = :CodFil", "  and (Data_Cad >= :DataIni",
                 "  and Data_Cad <= :DataFim)"}),
          {{"CodFil", 1}, {"DataIni", feb1}, {"DataFim", feb28}},
          1,
          "Cod_Aditiv",
          "AD1"},
        C{"documents of an aditivo, double-quoted system",
          On::Company,
          lines({"Select *", "From Duplicat", "Where Filial = :CodFil", "  and Sistema = \"0\"",
                 "  and Contrato = :CodAditivo"}),
          {{"CodFil", 1}, {"CodAditivo", "AD1"}},
          1,
          "Valor",
          "1000"},
        C{"settlements joined to their documents: repeated names suffixed",
          On::Company,
          lines({"Select B.*, D.*", "From Baixadpl B, Duplicat D", "Where B.Filial = :CodFil",
                 "  and B.Sistema = \"0\"", "  and B.Data_Con >= :DataIni", "  and B.Data_Con <= :DataFim",
                 "  and (B.Num_Seq = 1 or B.Cod_Histo = :HistJuros)", "  and D.Filial = B.Filial",
                 "  and D.Sistema = B.Sistema", "  and D.Cod_Clifor = B.Cod_Clifor", "  and D.Duplicata = B.Duplicata",
                 "  and D.Data_Ent = B.Data_Ent", "Order By Data_Con, Contratant, Cod_Banco"}),
          {{"CodFil", 1}, {"DataIni", feb1}, {"DataFim", feb28}, {"HistJuros", 9}},
          2,
          "Valor_1",
          "1000"},
        C{"settlements: the bare name is the first table's",
          On::Company,
          lines({"Select B.*, D.*", "From Baixadpl B, Duplicat D", "Where B.Filial = :CodFil",
                 "  and B.Sistema = \"0\"", "  and B.Data_Con >= :DataIni", "  and B.Data_Con <= :DataFim",
                 "  and B.Num_Seq = 1", "  and D.Filial = B.Filial", "  and D.Sistema = B.Sistema",
                 "  and D.Cod_Clifor = B.Cod_Clifor", "  and D.Duplicata = B.Duplicata",
                 "  and D.Data_Ent = B.Data_Ent", "Order By Data_Con, Cod_Banco"}),
          {{"CodFil", 1}, {"DataIni", feb1}, {"DataFim", feb28}},
          1,
          "Valor",
          "990"},
        C{"aditivos of a day within a code range",
          On::Company,
          lines({"Select * From Aditivo", "Where Filial = :CodFil", "  and Data_Cad = :DataIni",
                 "  and Cod_Aditiv Between 'AD0' and 'AD9'"}),
          {{"CodFil", 1}, {"DataIni", feb10}},
          1,
          "Contratant",
          "900001"},
        C{"client-specific: lines of an aditivo",
          On::Company,
          lines({"DELETE", "  FROM LOTEICTB", " WHERE FILIAL = 3", "   AND NUM_LOTE = 20050210", "   AND TIPO_LOTE = 5",
                 "   AND DT_MOVIM = :DTMOV", "   AND DOCUMENTO = 'AD1'"}),
          {{"DTMOV", feb10}},
          1},
        C{"correction: lines of a period and code range",
          On::Company,
          lines({"SELECT *", "  FROM LOTEICTB", " WHERE FILIAL = 1",
                 "   AND (DT_MOVIM BETWEEN '01.02.2005' AND '28.02.2005')", "   AND (COD_REDUZ BETWEEN 1 AND 100)"}),
          {},
          3},
        C{"invoices model 2: bulk delete of marked lines",
          On::Company,
          lines({"DELETE FROM LoteiCtb", " WHERE FILIAL = :P-FIL", "   AND Tipo_Lote = 2", "   AND Marcacao = \"XX\"",
                 "   AND (Dt_Movim BETWEEN :P-DAT1 AND :P-DAT2)", "   AND (CodNegocio = 1)"}),
          {{"P-FIL", 1}, {"P-DAT1", feb1}, {"P-DAT2", feb28}},
          2},
        C{"invoices model 2: invoices",
          On::Company,
          lines({"SELECT *", "  FROM NOTAS", " WHERE FILIAL = :P-FIL",
                 "   AND (DT_ENTRADA BETWEEN :P-DAT1 AND :P-DAT2)", "ORDER BY DT_ENTRADA, NAT_OPER"}),
          {{"P-FIL", 1}, {"P-DAT1", feb1}, {"P-DAT2", feb28}},
          2,
          "Num_Nota",
          "100"},
        C{"invoices model 3: bulk delete of marked lines",
          On::Company,
          lines({"DELETE FROM LoteiCtb", " WHERE FILIAL = :P-FIL", "   AND Tipo_Lote = 2", "   AND Marcacao = \"OO\"",
                 "   AND (Dt_Movim BETWEEN :P-DAT1 AND :P-DAT2)"}),
          {{"P-FIL", 1}, {"P-DAT1", feb1}, {"P-DAT2", feb28}},
          1},
        C{"invoices model 3: invoices",
          On::Company,
          lines({"SELECT *", "  FROM NOTAS", " WHERE FILIAL = :P-FIL", "   AND TIPO_NOTA = 3",
                 "   AND COD_CLIFOR <> 30000", "   AND (DT_ENTRADA BETWEEN :P-DAT1 AND :P-DAT2)",
                 "   AND Est_Hist = 75", "ORDER BY DT_ENTRADA"}),
          {{"P-FIL", 1}, {"P-DAT1", feb1}, {"P-DAT2", feb28}},
          1,
          "Num_Nota",
          "101"},

        // Export: every row of the table in key order, optionally within dates.
        C{"export accounts", On::Company, "Select *from Contas.DB", {}, 6, "Cod_Reduz", "10"},
        C{"export cost centres", On::Company, "Select *from CENTCUST.DB", {}, 2, "COD_CCUSTO", "0100000000"},
        C{"export histories in key order", On::Company, "Select *from Histcon.DB", {}, 2, "HCodigo", "3"},
        C{"export batches", On::Company, "Select *from LoteCtb.DB", {}, 4},
        C{"export batches of a period",
          On::Company,
          lines({"Select *from LoteCtb.DB", " where Dt_Movim >= '01.02.2005' and dt_movim<='28.02.2005'"}),
          {},
          3},
        C{"export lines", On::Company, "Select *from LoteiCtb.DB", {}, 6},
        C{"export lines of a period",
          On::Company,
          lines({"Select *from LoteiCtb.DB", " where Dt_Movim >= '01.02.2005' and dt_movim<='28.02.2005'"}),
          {},
          5},
    };
    // Adds one plain export per level table, CONNIV1 to CONNIV8. Level 1 expects 2 rows with "01"
    // first, level 5 expects 1 row with N5Deprec "10", and every other level expects none, with no
    // field checked.
    for (int level = 1; level <= 8; ++level) {
        // For example, level 1 gives 2, level 5 gives 1, and level 3 gives 0.
        const int rows = level == 1 ? 2 : level == 5 ? 1 : 0;
        cases.append(C{"export levels",
                       On::Company,
                       QStringLiteral("Select *from CONNIV%1.DB").arg(level),
                       {},
                       rows,
                       level == 1   ? "Nivel1"
                       : level == 5 ? "N5Deprec"
                                    : nullptr,
                       level == 1   ? "01"
                       : level == 5 ? "10"
                                    : ""});
    }
    return cases;
}

// Trims the statement and compares its first word without regard to case, so both " SELECT ..."
// and "Select *from ..." count. DELETE, UPDATE and ALTER go through exec() and its count of
// changed rows.
bool isSelect(const QString& statement)
{
    return statement.trimmed().startsWith(QLatin1String("select"), Qt::CaseInsensitive);
}

// Runs one case and checks its outcome.
void runCase(Database& database, const StatementCase& c)
{
    // Parameters are bound by name as the statement writes them, including names with "-", such as
    // P-FIL.
    Query q(database, c.statement);
    for (const auto& [name, value] : c.parameters)
        q.bind(QString::fromLatin1(name), value);

    // For a case that must fail, the EngineError has to come from exec(). Nothing is read or
    // counted afterwards.
    if (c.rows < 0) {
        EXPECT_THROW(q.exec(), db::EngineError);
        return;
    }
    // exec() returns the number of rows changed; the ALTER cases expect 0.
    if (!isSelect(c.statement)) {
        EXPECT_EQ(q.exec(), c.rows);
        return;
    }
    // Reads to the end so that every row is counted, but takes the named field only from the first
    // row.
    q.open();
    int rows = 0;
    QString firstValue;
    for (; !q.eof(); q.next()) {
        if (rows++ == 0 && c.field) {
            const QVariant v = q.value(QString::fromLatin1(c.field));
            // Dates become ISO text such as "2005-02-05". Other values go through
            // QVariant::toString, so a number read back as 1000.0 must print as "1000" to match.
            firstValue = v.typeId() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate) : v.toString();
        }
    }
    EXPECT_EQ(rows, c.rows);
    // Streams the field name into the failure message so a mismatch shows which column was
    // compared.
    if (c.field && c.rows > 0) {
        EXPECT_EQ(firstValue.toStdString(), c.value.toStdString()) << c.field;
    }
}

}  // namespace

// Company statements run each in a transaction that is rolled back, so every
// one sees the fixture as built; the installation's statements build on each
// other (the upgrade, then the readers of the new fields).
TEST(LocalSqlStatements, EveryStatementShapeRunsAsWritten)
{
    // The company database is filled once; each company case then sees these rows as they were
    // built.
    testing_support::TempCompany company;
    fillCompany(company.db());

    // The installation file is created in a temporary folder using the old table definition, so
    // the upgrade statements find the table without its new fields.
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    std::unique_ptr<Database> installation =
        Database::openFile(QDir(home.path()).filePath(QStringLiteral("Empresa.db")), {oldEmpresa()});
    // Neither row sets LOJA, so the first fill UPDATE changes 2 rows.
    addRow(*installation, "Empresa", {{"Codigo", 1}, {"Nome", "Alfa S.A."}, {"Diretorio", "ALFA"}});
    addRow(*installation, "Empresa", {{"Codigo", 2}, {"Nome", "Beta Ltda"}, {"Diretorio", "BETA"}});

    // The trace prints the case's name and its full statement, so a failure points to the exact
    // shape that broke.
    for (const StatementCase& c : statementCases()) {
        SCOPED_TRACE(QStringLiteral("%1\n%2").arg(QString::fromUtf8(c.what), c.statement).toStdString());
        try {
            if (c.on == On::Installation) {
                runCase(*installation, c);
            } else {
                // Its scope ends with this branch, before the next case. For example, "delete
                // lines up to a date" removes three lines, yet "general ledger items" later still
                // counts five.
                db::Transaction undo(company.db());
                runCase(company.db(), c);
            }
        } catch (const db::EngineError& e) {
            ADD_FAILURE() << "engine error: " << e.message().toStdString();
        }
    }

    // The upgrade recorded the new fields with their types.
    const db::FieldDef* loja = installation->tableDef("Empresa").field("LOJA");
    // ASSERT stops the test here if the upgrade did not record LOJA, before the pointer is used
    // below.
    ASSERT_NE(loja, nullptr);
    // SMALLINT is recorded as Short and BOOLEAN as Logical, matching the type mapping checked by
    // the translation tests.
    EXPECT_EQ(loja->type, db::FieldType::Short);
    const db::FieldDef* multi = installation->tableDef("Empresa").field("MULTIEMPRESAS");
    ASSERT_NE(multi, nullptr);
    EXPECT_EQ(multi->type, db::FieldType::Logical);
    // A second start runs the ALTERs again; each fails and the caller ignores it.
    Query again(*installation, "ALTER TABLE \"" + empresaPath + "\"  ADD LOJA SMALLINT");
    // LOJA now exists, so this repeated ALTER must fail with an EngineError.
    EXPECT_THROW(again.exec(), db::EngineError);
}
