#pragma once

#include "reporting/listing_page.h"

#include <QString>

namespace reporting {
class ReportPrinter;
}

namespace chart {

enum class HistoryListingOrder {
    Name,  // "Nome": index "Nome", the code range filters
    Code,  // "Codigo": the history code, the name range does not apply
};

// The fields of "Relatorio do Cadastro de Historicos".
struct HistoryListingParameters {
    HistoryListingOrder order = HistoryListingOrder::Name;
    int codeFrom = 0;
    int codeTo = 999999;
    QString nameFrom;
    QString nameTo = QStringLiteral("zzzzzzzzzzzzzzzzzzzzzzzzzzz");
    int firstPage = 1;  // "Pagina Inicial"
};

// "CADASTRO DE HISTORICOS": the standard history texts (common to every
// branch), 80 columns: the code at column 11 and the text at column 18. In
// order "Nome" the run goes from "Nome Inicial" to "Nome Final" and leaves
// out the histories outside the code range; in order "Codigo" it goes from
// "Codigo Inicial" to "Codigo Final". A page holds its header on lines 1 to
// 6 and its lines from line 8 to LinesPerPage - 3; the pages are numbered
// from "Pagina Inicial".
class HistoryListing {
public:
    // The questions and messages go through the printer's Ui port.
    explicit HistoryListing(reporting::ReportPrinter& printer);

    // Asks for the print type and "Confirma Emissao", and prints. Throws
    // AppError or db::EngineError when the run fails (its output is dropped).
    reporting::ListingOutcome run(const HistoryListingParameters& parameters);

private:
    void header(const HistoryListingParameters& parameters, reporting::ListingOutcome& outcome);

    reporting::ReportPrinter& printer_;
};

}  // namespace chart
