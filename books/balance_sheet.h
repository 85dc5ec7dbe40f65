#pragma once

#include "chart/chart_listing.h"
#include "reporting/listing_page.h"

#include <QString>
#include <QStringList>

class Ui;

namespace reporting {
class ReportPrinter;
}

namespace books {

// The fields of "Emissão do Balanço".
struct BalanceSheetParameters {
    QString month;                                    // "Mes/Ano Inicial", "MM/YYYY"
    QString title;                                    // "Titulo do Relatorio"
    QString date;                                     // "Data do Relatorio ", printed as typed
    int firstPage = 1;                                // "Pagina Inicial"
    chart::ClassificationBoxes classificationFrom{};  // blanks
    chart::ClassificationBoxes classificationTo = chart::lastClassification();
    int business = 0;                      // "Negocio": 0 is every business
    bool zeroAccounts = false;             // "Contas Zeradas "
    bool dollar = false;                   // "Valores em Dolar"
    bool listAccounts = false;             // "Listar as Contas"
    bool auxiliaryClassification = false;  // "Imprimir Classificação Auxiliar"
    bool newPagePerLevel1 = false;         // "Salta página no nivel 1"
    QStringList observations;              // page "Observação"
};

// The balance sheet of the session's branch at the end of a month, 132
// columns: the accounts of the classification range are rolled up into the
// rows of their eight level groups in the work table CON302 (held by this
// run alone, WorkTableLease), which is then printed in key order, each
// depth with its own indentation and value column, followed by the
// observation lines.
class BalanceSheet {
public:
    BalanceSheet(reporting::ReportPrinter& printer, Ui& ui);

    // A month that is not a month throws the conversion error and a branch
    // without level descriptions is refused with its message, before
    // anything is built or asked. Then the build, the print type, "Confirma
    // Emissao" and the report. Throws WorkTableInUse while another
    // workstation runs it, AppError or db::EngineError when the run fails
    // (its output is dropped).
    reporting::ListingOutcome run(const BalanceSheetParameters& parameters);

private:
    reporting::ReportPrinter& printer_;
    Ui& ui_;
};

}  // namespace books
