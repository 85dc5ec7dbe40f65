#pragma once

#include "reporting/listing_page.h"

#include <QString>

namespace reporting {
class ReportPrinter;
}

namespace chart {

// The orders of the cost-centre register, which the listing follows.
enum class CostCentreOrder { Code, Description };

// The field list of an order: "Filial;COD_CCUSTO" or "Filial;DESC_CUSTO".
QString costCentreIndexFields(CostCentreOrder order);

struct CostCentreListingParameters {
    CostCentreOrder order = CostCentreOrder::Code;
};

// "RELATORIO DE CENTROS DE CUSTO": the cost centres of the session's branch,
// 80 columns, in normal pitch and text mode unless the print-type dialog
// says otherwise. A page holds its header on lines 1 to 6 and the cost
// centres from line 7 to LinesPerPage - 5: the code in ten characters at
// column 1 and the description at column 13.
class CostCentreListing {
public:
    // The questions and messages go through the printer's Ui port.
    explicit CostCentreListing(reporting::ReportPrinter& printer);

    // Presets the pitch and mode, asks for the print type and "Confirma
    // Emissao", and prints. Throws AppError or db::EngineError when the run
    // fails (its output is dropped).
    reporting::ListingOutcome run(const CostCentreListingParameters& parameters);

private:
    void header();

    reporting::ReportPrinter& printer_;
};

}  // namespace chart
