/*
 * Builds the layouts of the branch row, the per-branch module configuration tables, the code range
 * table and the installation's Empresa table. branchConfigTables returns eight company tables.
 * Empresa is left out of that list because schema.cpp serves it separately through empresaTable,
 * as the table kept in the home folder. Every table here except Empresa is keyed by Filial alone,
 * so each holds at most one row per branch.
 */
#include "database/schema/schema_parts.h"

namespace db::schema::parts {

namespace {

// The branch row is every module's configuration of the branch; the fields
// this program uses come first, then the other declared fields in order.
TableDef filial()
{
    // Keyed by Filial with no secondary index, so a branch's row is reached only by its number;
    // Logomarca is the only blob field.
    return {"Filial",
            {
                longInt("Filial"),
                alpha("Nome", 40),
                shortInt("FatModNf"),
                logical("TermServ"),
                alpha("DirCobol", 40),
                date("DataProces"),
                logical("Simples"),
                alpha("FIL_ENDERE", 40),
                shortInt("FIL_NUMERO"),
                alpha("FIL_COMPLE", 20),
                alpha("FIL_CIDADE", 20),
                alpha("FIL_BAIRRO", 17),
                alpha("FIL_ESTADO", 2),
                alpha("FIL_CEP", 8),
                alpha("FIL_FONE", 11),
                alpha("FIL_FAX", 11),
                number("PERCENT_L2"),
                number("PERCENT_L3"),
                number("PERCENT_L4"),
                number("PERCENT_L5"),
                number("PERCENT_L6"),
                alpha("COMIS_PVE", 1),
                alpha("CGC", 18),
                alpha("INSCEST", 16),
                alpha("INSCMUN", 16),
                number("PERCL1SCDE"),
                number("PERCL2SCDE"),
                number("PERCL1SCFE"),
                number("PERCL2SCFE"),
                alpha("TIPO_DUPL", 12),
                shortInt("FATMODDPL"),
                shortInt("FATMODBLOQ"),
                shortInt("FATQTITNF"),
                shortInt("FATTAM_OBS"),
                alpha("FATLIMCRED", 1),
                alpha("FATDESCPRO", 1),
                alpha("FATPRECOCL", 1),
                alpha("FATCODREFE", 1),
                shortInt("FATHISTEST"),
                alpha("FATNATOPER", 2),
                alpha("FATVDACUST", 1),
                alpha("FATDIASATR", 1),
                shortInt("FATOBSCOMP"),
                alpha("MAOOBRA", 1),
                alpha("USATAMANHO", 1),
                alpha("USAMETRCUB", 1),
                alpha("BLOQSLDNEG", 1),
                number("PERC_ISSQN"),
                alpha("USA3NOMENF", 1),
                alpha("USAPETICAO", 1),
                alpha("USAOS", 1),
                alpha("INSCSCI", 11),
                alpha("DIREMP1", 30),
                alpha("DIREMP2", 30),
                alpha("DIREMP3", 30),
                number("PERTRIBFRE"),
                shortInt("MODFICHTEC"),
                shortInt("MODORDSERV"),
                alpha("OBSERVPROD", 1),
                alpha("DADOSPESSO", 1),
                alpha("TIPODESCIT", 1),
                alpha("TIPOTRIBUT", 2),
                number("VELPORTSER"),
                longInt("UltimaNota"),
                longInt("UltOrdComp"),
                longInt("UltOrdServ"),
                longInt("TDoc_Cod"),
                shortInt("Cod_Histo"),
                shortInt("Reduzido"),
                shortInt("Cod_CCusto"),
                longInt("UltimCupom"),
                shortInt("NumLotePcp"),
                longInt("UltPedido"),
                shortInt("Est_Hist"),
                alpha("PortaEcf", 5),
                alpha("ModeloEcf", 10),
                alpha("Fantasia1", 30),
                alpha("Fantasia2", 15),
                number("PrecoAB"),
                longInt("Cod_Deposi"),
                longInt("Nro_Autent"),
                alpha("Troca_Merc", 1),
                alpha("Email", 50),
                number("Perc_MP135"),
                alpha("Banco", 25),
                alpha("Agencia", 25),
                alpha("Conta", 10),
                shortInt("ModeloNF"),
                logical("FechaCaixa"),
                longInt("Cod_Rural"),
                alpha("CodMunicipio", 7),
                number("PercIcmsSimples"),
                alpha("Cod_CNAE", 7),
                blob("Logomarca"),
                alpha("Site_HomePage", 60),
                number("Per_Pis"),
                number("Per_Cofins"),
                alpha("SerieNf", 3),
                alpha("SerieNfScan", 3),
                longInt("UltimoNumeroNfScan"),
                alpha("HabilitaNfScan", 1),
                date("DhEmiNfeContingencia"),
                alpha("HrEmiNfeContingencia", 8),
                alpha("JustEmiNfeContingencia", 200),
                alpha("IeSubstTributaria", 14),
                alpha("Crt_CodRegTributario", 1),
                number("PERC_IRRF"),
            },
            {"Filial"},
            {}};
}

// One row per branch holding a module's processing date.
TableDef moduleConfig(const QString& name)
{
    // Used for Contcfg, Escricfg, Faturcfg, Crecfg and Pedidcfg; all five have the same two fields
    // and key and differ only in name.
    return {name, {shortInt("Filial"), date("Data")}, {"Filial"}, {}};
}

TableDef estoqcfg()
{
    // Estoqcfg has the shape of a module configuration table plus two one-character fields,
    // UltimaNota and Perc_MP135, so it is built separately.
    return {"Estoqcfg",
            {
                shortInt("Filial"),
                alpha("CRECOB", 1),
                alpha("Contabil", 1),
                date("Data"),
                longInt("UltimaNota"),
                number("Perc_MP135"),
            },
            {"Filial"},
            {}};
}

// First code, last code and last code given, for each kind of register.
TableDef limitcod()
{
    // Filial comes first, then three fields per kind in the order of the list. For example, "Cli"
    // adds Cod_IniCli, Cod_FimCli and UltCod_Cli, so the seven kinds give 22 fields in all.
    QList<FieldDef> fields{shortInt("Filial")};
    // Each kind is appended exactly as written, so its case shows in the field names.
    for (const char* kind : {"Cli", "Ven", "For", "Ban", "Tra", "Out", "Div"}) {
        const QString k = QString::fromLatin1(kind);
        fields << longInt("Cod_Ini" + k) << longInt("Cod_Fim" + k) << longInt("UltCod_" + k);
    }
    return {"Limitcod", fields, {"Filial"}, {}};
}

}  // namespace

QList<TableDef> branchConfigTables()
{
    // This order is the order these tables take in companyTables, right after the accounting
    // tables.
    return {
        filial(),
        moduleConfig("Contcfg"),
        moduleConfig("Escricfg"),
        estoqcfg(),
        moduleConfig("Faturcfg"),
        moduleConfig("Crecfg"),
        moduleConfig("Pedidcfg"),
        limitcod(),
    };
}

TableDef empresa()
{
    // Keyed by Codigo, one row per company; MultiEmpresas, ClienteUnico and ProdutoUnico are
    // logical fields.
    return {"Empresa",
            {
                shortInt("Codigo"),
                alpha("Nome", 30),
                alpha("Diretorio", 30),
                shortInt("Loja"),
                logical("MultiEmpresas"),
                logical("ClienteUnico"),
                logical("ProdutoUnico"),
                memo("PWD"),  // room for a hashed password
                number("Grupo"),
            },
            {"Codigo"},
            {}};
}

}  // namespace db::schema::parts
