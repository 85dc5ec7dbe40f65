/*
 * Builds the layouts of the chart of accounts and its registers: Contas with its level code
 * fields, the eight Conniv level tables, ContasReferencial, Histcon, Centcust, LocalCC, Negocio,
 * and the batch, batch item and balance tables. levelWidths is shared, so a level's code has the
 * same width in Contas and in its Conniv table. accountingTables returns seventeen tables: Contas
 * first, then Conniv1 to Conniv8, then the rest in a fixed order.
 */
#include "database/schema/schema_parts.h"

namespace db::schema::parts {

namespace {

// Widths of the codes of levels 1 to 8, indexed by level minus one; they add up to 33 characters,
// and Contas adds a ninth level of 6 on its own.
const int levelWidths[8] = {2, 3, 3, 3, 4, 6, 6, 6};

// Gives Nivel1 up to Nivel<last> in order; a last of zero or less gives an empty list.
QStringList levelFields(int last)
{
    QStringList names;
    for (int level = 1; level <= last; ++level)
        names << QStringLiteral("Nivel%1").arg(level);
    return names;
}

TableDef contas()
{
    QList<FieldDef> fields{
        shortInt("Filial"), longInt("Cod_Reduz"),   alpha("Nome", 35),   alpha("Balancete", 1),
        number("CodCon"),   alpha("Des_Conta", 30), shortInt("Nivel"),   alpha("Cod_Lan", 5),
        alpha("NivelT", 1), alpha("SaiBalanco", 1), alpha("SaiDemo", 1),
    };
    // The level fields follow the fixed fields in level order; Nivel9 comes after them with its
    // own width, since levelWidths holds only eight.
    for (int level = 1; level <= 8; ++level)
        fields << alpha(QStringLiteral("Nivel%1").arg(level), levelWidths[level - 1]);
    fields << alpha("Nivel9", 6) << alpha("NivDemo1", 2) << alpha("NivDemo2", 3) << alpha("NivDemo3", 3)
           << alpha("NivDemo4", 3) << longInt("ContraP") << longInt("Cod_Icm") << longInt("Cod_Ipi")
           << alpha("Classif_Aux", 13) << date("Data_Aquis") << alpha("AnoMesFimDepr", 6) << number("PercDeprAno")
           << shortInt("VidaUtil") << alpha("Cod_CCusto", 10) << logical("CreditaIcms") << logical("CreditaIpi")
           << alpha("ContaReferencialSped", 20) << date("DataCad") << date("DataManutencao");

    // Rows are keyed by Filial and Cod_Reduz, and every secondary index also starts with Filial,
    // so each branch's accounts sort together. "Niveis" runs through all nine levels, while
    // "Nivel/Alfabetica" stops at the eighth and then orders by Nome.
    return {"Contas",
            fields,
            {"Filial", "Cod_Reduz"},
            {
                {"Descricao", {"Filial", "Nome"}},
                {"Niveis", QStringList{"Filial"} + levelFields(9)},
                {"Nivel/Alfabetica", QStringList{"Filial"} + levelFields(8) + QStringList{"Nome"}},
                {"Niveis demonstrativo", {"Filial", "NivDemo1", "NivDemo2", "NivDemo3"}},
            }};
}

// Conniv1 .. Conniv8: one code per row of a level, with its description.
TableDef conniv(int level)
{
    // level must be 1 to 8, because levelWidths is read at level - 1.
    const QString code = QStringLiteral("Nivel%1").arg(level);
    const QString description = QStringLiteral("Descric%1").arg(level);
    QList<FieldDef> fields{
        shortInt("Filial"),
        alpha(code, levelWidths[level - 1]),
        alpha(description, 35),
        alpha(QStringLiteral("Classif_Aux%1").arg(level), 13),
    };
    // Only the fifth level carries N5Deprec.
    if (level == 5)
        fields << alpha("N5Deprec", 4);
    // For example, level 3 gives table Conniv3, keyed by Filial and Nivel3 (width 3), with index
    // Descricao on Filial and Descric3.
    return {QStringLiteral("Conniv%1").arg(level), fields, {"Filial", code}, {{"Descricao", {"Filial", description}}}};
}

TableDef contasReferencial()
{
    return {"ContasReferencial",
            {
                alpha("Conta", 20),
                alpha("Nome", 60),
                alpha("Descricao", 255),
                date("DtInicioValidade"),
                date("DtFimValidade"),
                alpha("Tipo", 1),
            },
            {"Conta"},
            {}};
}

TableDef histcon()
{
    return {
        "Histcon", {shortInt("HCodigo"), alpha("HNome", 60), longInt("HContaCtb")}, {"HCodigo"}, {{"Nome", {"HNome"}}}};
}

TableDef centcust()
{
    return {"Centcust",
            {shortInt("Filial"), alpha("Cod_CCusto", 10), alpha("Desc_Custo", 40), longInt("Cod_Local")},
            {"Filial", "Cod_CCusto"},
            {{"Nome", {"Filial", "Desc_Custo"}}}};
}

TableDef localCC()
{
    return {"LocalCC", {longInt("Codigo"), alpha("Descricao", 35)}, {"Codigo"}, {}};
}

TableDef negocio()
{
    return {
        "Negocio", {shortInt("Filial"), longInt("CodNegocio"), alpha("Descricao", 35)}, {"Filial", "CodNegocio"}, {}};
}

TableDef lotectb()
{
    return {"Lotectb",
            {
                shortInt("Filial"),
                longInt("Num_Lote"),
                shortInt("Tipo_Lote"),
                date("Dt_Movim"),
                alpha("Sistema", 1),
                number("TotLot_Deb"),
                number("TotLot_Cre"),
            },
            {"Filial", "Num_Lote", "Tipo_Lote"},
            {{"Data do movimento", {"Dt_Movim", "Num_Lote"}}}};
}

TableDef loteictb()
{
    // Autoincremento closes the key, so one batch (Filial, Num_Lote, Tipo_Lote, the same fields as
    // Lotectb's key) can hold any number of items. Every index here begins with Filial.
    return {"Loteictb",
            {
                shortInt("Filial"),    longInt("Num_Lote"),      shortInt("Tipo_Lote"), autoInc("Autoincremento"),
                alpha("Num_Item", 2),  alpha("Historico", 60),   alpha("Histo1", 60),   number("Vlr_Contab"),
                number("Vlr_Dolar"),   alpha("Documento", 20),   alpha("Ano_Mes", 6),   date("Dt_Movim"),
                date("Dt_Lancam"),     alpha("Cod_CCusto", 10),  shortInt("D_C"),       longInt("Cod_Clifor"),
                shortInt("Num_Baixa"), alpha("Marcacao", 2),     longInt("Cod_Reduz"),  longInt("CodNegocio"),
                alpha("Cheque", 10),   longInt("Cod_Historico"), logical("Conferido"),
            },
            {"Filial", "Num_Lote", "Tipo_Lote", "Autoincremento"},
            {
                {"Ano_Mes / Cod_Reduz", {"Filial", "Ano_Mes", "Cod_Reduz"}},
                {"Cod_Reduz / Dt_Movim", {"Filial", "Cod_Reduz", "Dt_Movim"}},
                {"Data movim / Cod_Reduz", {"Filial", "Dt_Movim", "Cod_Reduz"}},
                {"Data_Lote", {"Filial", "Dt_Movim", "Num_Lote"}},
                {"Cod_Clifor/documento/baix", {"Filial", "Cod_Clifor", "Documento", "Num_Baixa"}},
            }};
}

TableDef slcon()
{
    // One row per Filial, Ano_Mes, Cod_Reduz and CodNegocio, holding two pairs of debit and credit
    // balances.
    return {"Slcon",
            {
                shortInt("Filial"),
                alpha("Ano_Mes", 6),
                longInt("Cod_Reduz"),
                longInt("CodNegocio"),
                number("Sld_DebVlr"),
                number("Sld_CreVlr"),
                number("Sld_DebDol"),
                number("Sld_CreDol"),
            },
            {"Filial", "Ano_Mes", "Cod_Reduz", "CodNegocio"},
            {}};
}

}  // namespace

QList<TableDef> accountingTables()
{
    QList<TableDef> tables{contas()};
    for (int level = 1; level <= 8; ++level)
        tables << conniv(level);
    tables << contasReferencial() << histcon() << centcust() << localCC() << negocio() << lotectb() << loteictb()
           << slcon();
    return tables;
}

}  // namespace db::schema::parts
