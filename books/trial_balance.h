#pragma once

#include "chart/chart_listing.h"
#include "reporting/listing_page.h"

#include <QString>

class Ui;

namespace reporting {
class ReportPrinter;
}

namespace books {

enum class TrialBalanceOrder {
    Name,                // "Nome": index "Descricao"
    Code,                // "Codigo": the reduced code
    Classification,      // "Classificacao": index "Niveis"
    ClassificationName,  // "Classificacao/Nome": index "Nivel/Alfabetica"
};

// The fields of "Emissao do Balancete" (trial balance, model 1). Months and
// the report date are kept as typed.
struct TrialBalanceParameters {
    QString firstMonth;  // "Mes/Ano Inicial", "MM/YYYY"
    QString lastMonth;   // "Mes/Ano Final"
    QString title;       // "Titulo do Relatorio"
    int firstPage = 1;   // "Pagina Inicial"
    QString date;        // "Data do Relatorio ", printed as typed
    int business = 0;    // "Negocio": 0 is every business
    TrialBalanceOrder order = TrialBalanceOrder::Classification;
    int codeFrom = 0;
    int codeTo = 999999;
    QString nameFrom;
    QString nameTo = QStringLiteral("zzzzzzzzzzzzzzzzzzzzzzzzzzz");
    chart::ClassificationBoxes classificationFrom{};  // blanks
    chart::ClassificationBoxes classificationTo = chart::lastClassification();
    bool zeroAccounts = false;           // "Contas Zeradas "
    bool previousBalance = false;        // "Saldo Anterior"
    bool dollar = false;                 // "Valores em Dolar"
    bool onlyAssetsLiabilities = false;  // "Somente Ativo e Passivo"
    bool includeBalanceteN = false;      // "Emitir balancete = N"
};

// The range boxes an order uses; the window disables the others.
chart::ChartListingBoxUse trialBalanceBoxUse(TrialBalanceOrder order);

// The trial balance of the session's branch, 132 columns: for each account
// of the range its balance before the period (Slcon of the month before),
// the period's debits and credits (the entry lines) and its balance at the
// end (Slcon of the last month), grouped by the eight levels with a heading
// and a total per group (not in the order by name), and the grand total.
class TrialBalance {
public:
    TrialBalance(reporting::ReportPrinter& printer, Ui& ui);

    // An empty title is refused with its message; months that are no months
    // throw the conversion error before anything is asked. Then the print
    // type, "Confirma Emissao", and the report. Throws AppError or
    // db::EngineError when the run fails (its output is dropped).
    reporting::ListingOutcome run(const TrialBalanceParameters& parameters);

private:
    reporting::ReportPrinter& printer_;
    Ui& ui_;
};

}  // namespace books
