/*
 * Builds, on the first call, the column list of the account register's grid, and returns that same
 * list by reference on every later call. The list holds six fixed fields, the nine level fields,
 * four statement levels, then the tax, depreciation, cost-centre and referential fields. The
 * function-local static makes the lambda run only once, even across threads. The field of each
 * column is what AccountRegister::listRows reads for the cell in the same position.
 */
#include "chart/account_grid.h"

namespace chart {

const QList<AccountGridColumn>& accountGridColumns()
{
    static const QList<AccountGridColumn> columns = [] {
        QList<AccountGridColumn> c{
            {QStringLiteral("Filial"), QStringLiteral("Filial")},
            {QStringLiteral("Cod_Reduz"), QStringLiteral("Codigo")},
            {QStringLiteral("NOME"), QStringLiteral("Nome")},
            {QStringLiteral("BALANCETE"), QStringLiteral("Balancete")},
            {QStringLiteral("SAIBALANCO"), QStringLiteral("Balanço")},
            {QStringLiteral("SAIDEMO"), QStringLiteral("Demonstrativo")},
        };
        // These names match levelField's "Nivel%1" and statementLevelField's "NivDemo%1", but they
        // are built here on their own.
        for (int level = 1; level <= 9; ++level)
            c.append({QStringLiteral("Nivel%1").arg(level), QStringLiteral("Nv %1").arg(level)});
        for (int level = 1; level <= 4; ++level)
            c.append({QStringLiteral("NivDemo%1").arg(level), QStringLiteral("Niv Demo %1").arg(level)});
        // The last entry's empty field is the mark listRows tests: that cell holds the name looked
        // up in ContasReferencial rather than a stored field.
        c.append({
            {QStringLiteral("ContraP"), QStringLiteral("Contra Part.")},
            {QStringLiteral("Cod_Icm"), QStringLiteral("Cod Icms")},
            {QStringLiteral("Cod_Ipi"), QStringLiteral("Cod Ipi")},
            {QStringLiteral("Classif_Aux"), QStringLiteral("Class. Aux")},
            {QStringLiteral("Data_Aquis"), QStringLiteral("Deprec Dt Aquis")},
            {QStringLiteral("AnoMesFimDepr"), QStringLiteral("Deprec Ano/Mes Fim")},
            {QStringLiteral("PercDeprAno"), QStringLiteral("Deprec Perc. Ano")},
            {QStringLiteral("VidaUtil"), QStringLiteral("Deprec Vida Util")},
            {QStringLiteral("Cod_CCusto"), QStringLiteral("Centro Custo")},
            {QStringLiteral("CreditaIcms"), QStringLiteral("Credita Icms")},
            {QStringLiteral("CreditaIpi"), QStringLiteral("Credita Ipi")},
            {QStringLiteral("ContaReferencialSped"), QStringLiteral("Conta Ref. Sped")},
            {QString(), QStringLiteral("Nome Conta Ref Sped")},
        });
        return c;
    }();
    return columns;
}

}  // namespace chart
