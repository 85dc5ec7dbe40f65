#pragma once

#include "books/trial_balance_work_rows.h"
#include "reporting/listing_page.h"

class Ui;

namespace reporting {
class ReportPrinter;
}

namespace books {

// Trial balance model 3 ("Emissao do Balancete - 3 (Depreciação)"), 132
// columns: model 2's work rows printed with the period's net movement and,
// for the fixed-asset accounts (useful life above 0), the balance still to
// be depreciated: the account's balance in Slcon for the month of today
// less that of its accumulated-depreciation account (ContraP). That balance
// is read over the businesses the run takes ("Negocio", 0 for all of
// them), and a month without a row of the account counts as a zero
// balance. The to-be-depreciated amounts are summed into "TOTAL GERAL".
class TrialBalance3 {
public:
    TrialBalance3(reporting::ReportPrinter& printer, Ui& ui);

    // As TrialBalance2::run.
    reporting::ListingOutcome run(const WorkTrialBalanceParameters& parameters);

private:
    reporting::ReportPrinter& printer_;
    Ui& ui_;
};

}  // namespace books
