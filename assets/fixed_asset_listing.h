#pragma once

#include "reporting/listing_page.h"

#include <QString>

namespace reporting {
class ReportPrinter;
}

namespace assets {

// Which assets "Imprimir" takes, by acquisition value V and accumulated
// depreciation R at the reference month.
enum class AssetSelection {
    All,                // "Todos", or nothing chosen
    FullyDepreciated,   // "Totalmente depreciados": R >= V
    StillDepreciating,  // "Com saldo a depreciar": V > R
};

// The fields of "Relatório de Bens do Imobilizado". An empty code (or a
// location of 0) is the list's first item, "TODOS": no filter.
struct FixedAssetListingParameters {
    QString level4;      // Nivel4, 3 characters
    QString level5;      // Nivel5, 4 characters
    QString costCentre;  // Cod_CCusto
    int location = 0;    // Cod_Local of the asset's cost centre
    AssetSelection selection = AssetSelection::All;
    QString referenceMonth;  // "Ano/Mês Ref.", typed "YYYY/MM"
};

// "RELATORIO DE BENS DO IMOBILIZADO": the branch's asset accounts (VidaUtil
// above 0) by level-4, level-5 code and cost centre, each under its group
// lines, with its acquisition data, its acquisition value (the asset's
// debits up to the reference month), its accumulated depreciation (the
// credits of its ContraP account) and what remains, 132 columns. An asset
// whose cost centre is not registered is listed under a cost-centre line
// without description.
class FixedAssetListing {
public:
    explicit FixedAssetListing(reporting::ReportPrinter& printer);

    // Checks the month (AppError with the message to show), asks for the
    // print type and "Confirma Emissao" (No: nothing printed) and prints.
    reporting::ListingOutcome run(const FixedAssetListingParameters& parameters);

private:
    reporting::ReportPrinter& printer_;
};

// "YYYY/MM" as typed in the reference month; AppError when it is no month.
QString referenceMonthKey(const QString& typed);

}  // namespace assets
