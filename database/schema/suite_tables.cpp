/*
 * Builds the layouts of Clifor, Duplicat, Baixadpl, Banco, Tipod_cc, Histcc, Natuoper, Notas,
 * Notai, Aditivo and Munic, and suiteTables returns all eleven in that order. Each layout is
 * narrow and holds only the fields this program reads. The keys chain: Baixadpl's key is
 * Duplicat's key plus Num_Seq, and Notai's key is the key of Notas plus Num_Item.
 */
#include "database/schema/schema_parts.h"

// Tables the suite's other modules own. They hold the fields this program
// reads; creating them here lets demo data and tests fill them.
namespace db::schema::parts {

namespace {

TableDef clifor()
{
    // switchIndex matches index names exactly, so this name must be used as it stands here.
    return {"Clifor",
            {shortInt("Filial"), longInt("Cod_Clifor"), alpha("Nome", 50), longInt("Cod_Contab")},
            {"Filial", "Cod_Clifor"},
            {{"Nome do Cliente/Fornecedo", {"Filial", "Nome"}}}};
}

TableDef duplicat()
{
    // A receivable is keyed by Filial, Sistema, Cod_Clifor, Duplicata and Data_Ent, so the same
    // Duplicata can recur under another entry date or Cod_Clifor.
    return {"Duplicat",
            {
                shortInt("Filial"),    alpha("Sistema", 1),  longInt("Cod_Clifor"), alpha("Duplicata", 20),
                date("Data_Ent"),      date("Data_Ven"),     alpha("Tipo_Vcto", 1), number("Valor"),
                shortInt("Cod_Histo"), longInt("Cod_Banco"), longInt("Cod_Contab"), longInt("Contratant"),
                alpha("Contrato", 10), number("Taxa_Cobr"),  longInt("Nota"),       longInt("TDoc_Cod"),
                number("Vlr_AdVal"),   number("Vlr_Cpmf"),   number("Vlr_Desag"),   number("Vlr_Iof"),
            },
            {"Filial", "Sistema", "Cod_Clifor", "Duplicata", "Data_Ent"},
            {}};
}

// One row per settlement of a receivable; Num_Seq numbers a document's settlements.
TableDef baixadpl()
{
    // The doubled blanks are part of the index name and must be given when switching to it.
    return {"Baixadpl",
            {
                shortInt("Filial"),
                alpha("Sistema", 1),
                longInt("Cod_Clifor"),
                alpha("Duplicata", 20),
                date("Data_Ent"),
                shortInt("Num_Seq"),
                date("Data_Pag"),
                date("Data_Con"),
                number("Valor"),
                shortInt("Cod_Histo"),
                longInt("Cod_Banco"),
            },
            {"Filial", "Sistema", "Cod_Clifor", "Duplicata", "Data_Ent", "Num_Seq"},
            {{"Data  de  pagamento", {"Filial", "Sistema", "Data_Pag"}}}};
}

TableDef banco()
{
    return {"Banco", {shortInt("Filial"), longInt("Cod_Banco"), longInt("Contabil")}, {"Filial", "Cod_Banco"}, {}};
}

TableDef tipodCc()
{
    return {"Tipod_cc", {longInt("TDoc_Cod"), alpha("TDoc_DAux", 1)}, {"TDoc_Cod"}, {}};
}

TableDef histcc()
{
    return {"Histcc",
            {shortInt("Cod_Histo"), alpha("Desc_Histo", 40), alpha("Tipo_Histo", 1), alpha("TipoContabil", 1)},
            {"Cod_Histo"},
            {}};
}

TableDef natuoper()
{
    // Keyed by Cod_NatOpe together with ComplNatOp, so one code can hold several two-character
    // complements.
    return {"Natuoper",
            {longInt("Cod_NatOpe"), alpha("ComplNatOp", 2), alpha("Gera_Dupl", 1), alpha("LivroCaixa", 1)},
            {"Cod_NatOpe", "ComplNatOp"},
            {}};
}

TableDef notas()
{
    // An invoice is identified by Filial, Num_Nota, Tipo_Nota, Cod_Clifor and Dt_Entrada; Notai
    // repeats all five before Num_Item to point at its invoice.
    return {"Notas",
            {
                shortInt("Filial"),
                longInt("Num_Nota"),
                shortInt("Tipo_Nota"),
                longInt("Cod_Clifor"),
                date("Dt_Entrada"),
                longInt("Nat_Oper"),
                alpha("ComplNatOp", 2),
                number("Vlr_Nota"),
                alpha("SERIE", 3),
                logical("Anulada"),
                alpha("Sistema", 1),
                shortInt("Est_Hist"),
            },
            {"Filial", "Num_Nota", "Tipo_Nota", "Cod_Clifor", "Dt_Entrada"},
            {{"Data Entrada", {"Filial", "Dt_Entrada"}}}};
}

// Num_Item closes the key so that an invoice can hold several items.
TableDef notai()
{
    return {"Notai",
            {
                shortInt("Filial"),
                longInt("Num_Nota"),
                shortInt("Tipo_Nota"),
                longInt("Cod_Clifor"),
                date("Dt_Entrada"),
                shortInt("Num_Item"),
                number("Bo_Icms"),
            },
            {"Filial", "Num_Nota", "Tipo_Nota", "Cod_Clifor", "Dt_Entrada", "Num_Item"},
            {}};
}

TableDef aditivo()
{
    return {"Aditivo",
            {
                shortInt("Filial"),
                alpha("Cod_Aditiv", 10),
                longInt("Contratant"),
                date("Data_Cad"),
                alpha("Historico", 60),
                alpha("Historico2", 60),
                longInt("Banco"),
                longInt("Banco2"),
                number("Vlr_Credito"),
                number("Vlr_Credito2"),
            },
            {"Filial", "Cod_Aditiv"},
            {}};
}

TableDef munic()
{
    // CoMunicipio has seven characters, the same width as CodMunicipio in Filial.
    return {"Munic", {alpha("CoMunicipio", 7), alpha("NoMunicipio", 50)}, {"CoMunicipio"}, {}};
}

}  // namespace

QList<TableDef> suiteTables()
{
    // These are the last tables in companyTables, in this order.
    return {clifor(),   duplicat(), baixadpl(), banco(),   tipodCc(), histcc(),
            natuoper(), notas(),    notai(),    aditivo(), munic()};
}

}  // namespace db::schema::parts
