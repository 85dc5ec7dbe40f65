#pragma once

#include "reporting/listing_page.h"

#include <QString>

#include <array>

namespace reporting {
class ReportPrinter;
}

namespace chart {

enum class ChartListingOrder {
    Name,                // "Nome": index "Descricao"
    Code,                // "Codigo": the reduced code
    Classification,      // "Classificacao": index "Niveis"
    ClassificationName,  // "Classif./Alfab.": index "Nivel/Alfabetica"
};

// The classification boxes: levels 1 to 8 and the level-9 code, of widths
// 2, 3, 3, 3, 4, 6, 6, 6 and 6.
inline constexpr int classificationBoxCount = 9;
using ClassificationBoxes = std::array<QString, classificationBoxCount>;
int classificationBoxWidth(int box);  // box 0..8
// "0" in every box, and all nines.
ClassificationBoxes firstClassification();
ClassificationBoxes lastClassification();

// The fields of "Emissao do Plano de Contas".
struct ChartListingParameters {
    ChartListingOrder order = ChartListingOrder::Classification;
    int codeFrom = 0;
    int codeTo = 999999;
    QString nameFrom;
    QString nameTo = QStringLiteral("zzzzzzzzzzzzzzzzzzzzzzzzzzz");
    ClassificationBoxes classificationFrom = firstClassification();
    ClassificationBoxes classificationTo = lastClassification();
    bool auxiliaryClassification = false;  // "Classificação Auxiliar"
    bool includeBalanceteN = false;        // "Balancete = N"
    int firstPage = 1;                     // "Pagina Inicial"
};

// The boxes an order uses; the window disables the others.
struct ChartListingBoxUse {
    bool code = true;
    bool name = true;
    bool classification = true;
};
ChartListingBoxUse chartListingBoxUse(ChartListingOrder order);

// "PLANO DE CONTAS": the accounts of the session's branch from the starting
// key of the order to the end of its range, 105 columns. In the two
// classification orders each change of a level code writes that level's
// heading (levels 5 to 8 only when they have a description); accounts with
// Balancete "N" are left out unless asked for. A page holds its header on
// lines 1 to 6 (line 7 stays free for a heading) and its lines up to
// LinesPerPage - 3; the pages are numbered from "Pagina Inicial" after
// "FOLHA:".
class ChartListing {
public:
    // The questions and messages go through the printer's Ui port.
    explicit ChartListing(reporting::ReportPrinter& printer);

    // Asks for the print type and "Confirma Emissao", and prints. Throws
    // AppError or db::EngineError when the run fails (its output is dropped).
    reporting::ListingOutcome run(const ChartListingParameters& parameters);

private:
    void header(const ChartListingParameters& parameters, reporting::ListingOutcome& outcome);

    reporting::ReportPrinter& printer_;
};

}  // namespace chart
