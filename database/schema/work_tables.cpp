/*
 * Builds the layouts of the company's work tables, which workTables returns as one list; each
 * builder returns a TableDef of name, fields, key fields and indexes, made from the field helpers
 * of schema_parts. None of these tables has extra indexes: TmpBal, Tmp031, Con301 and Con302 have
 * a key, while TmpValores and Con303 have none.
 */
#include "database/schema/schema_parts.h"

namespace db::schema::parts {

namespace {

// Twelve-month trial balance; Classificacao holds up to the 39 characters of
// a full account code.
TableDef tmpBal()
{
    // The six fixed fields come first; the monthly columns are appended after them, so column
    // order is fixed before the loops run.
    QList<FieldDef> fields{
        shortInt("Filial"), longInt("Cod_Reduz"), alpha("Classificacao", 40),
        alpha("Nome", 60),  number("Acu_Deb"),    number("Acu_Cre"),
    };
    // The month is padded to two digits: month 3 gives Mov_Deb03 and month 12 gives Mov_Deb12. All
    // debits come before all credits, so the table has 6 + 24 = 30 fields.
    for (int month = 1; month <= 12; ++month)
        fields << number(QStringLiteral("Mov_Deb%1").arg(month, 2, 10, QLatin1Char('0')));
    for (int month = 1; month <= 12; ++month)
        fields << number(QStringLiteral("Mov_Cre%1").arg(month, 2, 10, QLatin1Char('0')));
    // Keyed on Classificacao alone, so the table holds one row per account code.
    return {"TmpBal", fields, {"Classificacao"}, {}};
}

TableDef tmpValores()
{
    QList<FieldDef> fields;
    // No padding here: the fields run Valor1 to Valor11 (not Valor01). The table has no key.
    for (int i = 1; i <= 11; ++i)
        fields << number(QStringLiteral("Valor%1").arg(i));
    return {"TmpValores", fields, {}, {}};
}

TableDef tmp031()
{
    // Keyed on branch, both level codes and cost centre together, so each combination of these
    // holds one row of balances.
    return {"Tmp031",
            {
                longInt("Filial"),
                alpha("Nivel4", 3),
                alpha("Nivel5", 4),
                alpha("CCusto", 10),
                number("SaldoAnt"),
                number("Aquisicao"),
                number("Baixa"),
                number("Depreciacao"),
            },
            {"Filial", "Nivel4", "Nivel5", "CCusto"},
            {}};
}

TableDef con302()
{
    return {"Con302",
            {
                alpha("Classifica", 40),
                longInt("Cod_Reduz"),
                alpha("Nome", 60),
                alpha("ClassAuxiliar", 13),
                alpha("SaiBalanco", 1),
                number("Sld_AtuD"),
                number("Sld_AtuC"),
            },
            {"Classifica"},
            {}};
}

// No key: rows stay in print order, and concurrent runs append side by side.
TableDef con303()
{
    return {"Con303",
            {
                longInt("Linha"),
                longInt("Cod_Reduz"),
                alpha("Nome", 60),
                number("Valor"),
                alpha("Nivel", 20),
                alpha("NivDemo1", 2),
                alpha("NivDemo2", 3),
                alpha("NivDemo3", 3),
                alpha("D_C", 1),
                alpha("NivelSped", 1),
            },
            {},
            {}};
}

}  // namespace

// Trial balance models 2 and 3. An account row's Classifica is its eight level
// codes (33), its name (35), a blank and its six-digit code: 75 characters.
TableDef con301()
{
    // The 80-character Classifica leaves room beyond the 75 characters an account row needs.
    return {"Con301",
            {
                alpha("Classifica", 80),
                longInt("Cod_Reduz"),
                alpha("Nome", 60),
                alpha("Balancete", 1),
                alpha("ClassAuxiliar", 13),
                number("Sld_AntD"),
                number("Sld_AntC"),
                number("Mov_Debito"),
                number("Mov_Credit"),
                number("Sld_AtuD"),
                number("Sld_AtuC"),
            },
            {"Classifica"},
            {}};
}

QList<TableDef> workTables()
{
    // The list's order is the order in which the tables appear to callers.
    return {tmpBal(), tmpValores(), tmp031(), con301(), con302(), con303()};
}

}  // namespace db::schema::parts
