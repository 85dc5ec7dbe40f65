#pragma once

#include "chart/chart_listing.h"
#include "reporting/listing_page.h"

#include <QString>

class Ui;

namespace reporting {
class ReportPrinter;
}

namespace books {

// The fields of "Balancete 12 meses".
struct TwelveMonthParameters {
    QString firstMonth;  // "MM/YYYY"
    QString lastMonth;
    chart::ClassificationBoxes classificationFrom{};
    chart::ClassificationBoxes classificationTo = chart::lastClassification();
    int business = 0;
    // "Class. Receita op. bruta": the four level codes of the gross
    // operating revenue group, "01.001.001.001".
    QString revenueClassification = QStringLiteral("01.001.001.001");
};

// "BALANCETE 12 MESES": the movement of every account of the range and of
// its level groups month by month, from the first month for at most twelve
// months, built first in the work table TmpBal (held by this run alone,
// see WorkTableLease). 233 columns; viewed on screen, 260, with the
// accumulated balance and its share of the gross operating revenue.
class TwelveMonthTrialBalance {
public:
    TwelveMonthTrialBalance(reporting::ReportPrinter& printer, Ui& ui);

    // Months that are no months throw the conversion error before anything
    // is asked; then the print type and "Confirma Emissao". Throws
    // WorkTableInUse while another workstation runs it, AppError or
    // db::EngineError when the run fails.
    reporting::ListingOutcome run(const TwelveMonthParameters& parameters);

private:
    reporting::ReportPrinter& printer_;
    Ui& ui_;
};

}  // namespace books
