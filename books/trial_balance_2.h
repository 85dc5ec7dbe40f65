#pragma once

#include "books/trial_balance_work_rows.h"
#include "reporting/listing_page.h"

class Ui;

namespace reporting {
class ReportPrinter;
}

namespace books {

// The fields of "Emissao do Balancete 2".
struct TrialBalance2Parameters : WorkTrialBalanceParameters {
    bool summaryOnly = false;      // "Somente resumo"
    bool newPagePerLevel1 = true;  // "Nova pagina ao mudar nível 1"
    bool location = false;         // "Imprimir Local do C.C."
    bool prepareSped = false;      // "Prepara Para o Speed Contabil"
};

// Trial balance model 2, 136 columns: the accounts and their level groups
// are first built as rows of the work table CON301, held by this run alone
// (WorkTableLease), then printed in key order with the result of the period
// ("RESULTADO DO EXERCICIO") and "TOTAL GERAL". Prepared for SPED, a month's
// run also leaves a copy of CON301 in "Con301_" + the month.
class TrialBalance2 {
public:
    TrialBalance2(reporting::ReportPrinter& printer, Ui& ui);

    // An empty title is refused with its message; months that are no months
    // throw the conversion error. Throws WorkTableInUse while another
    // workstation runs it, AppError or db::EngineError when the run fails.
    reporting::ListingOutcome run(const TrialBalance2Parameters& parameters);

private:
    reporting::ReportPrinter& printer_;
    Ui& ui_;
};

}  // namespace books
