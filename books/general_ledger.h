#pragma once

#include "books/general_ledger_accounts.h"
#include "reporting/listing_page.h"

#include <QString>

#include <functional>

namespace reporting {
class ReportPrinter;
}

namespace books {

inline const QString emptyLedgerTitleText = QStringLiteral("Titulo do relatorio nao pode ser vazio");

// The fields of "Emissao do Razao".
struct GeneralLedgerParameters {
    QString fromMonth;  // "Mes/Ano Inicial", typed "MM/YYYY"
    QString toMonth;    // "Mes/Ano Final"
    QString title = QStringLiteral("RAZAO");
    int firstPage = 1;      // "Pagina Inicial": the number of the first page
    int printFromPage = 1;  // "Imprimir apartir da pág.": the first page sent
    LedgerAccountRange accounts;
    qint64 batchFrom = 1;       // "Lote Inicial"
    qint64 batchTo = 99999999;  // "Lote Final"; 99999999 is no upper limit
    int batchType = 0;          // "Hifen"; 0: every type
    qint64 business = 0;        // "Negocio"; 0: every business
    bool dollar = false;        // "Emitir em Dolar"
    bool dailyTotals = false;   // "Emitir Total por Dia"
    bool summaryOnly = false;   // "Somente resumo"
};

// The title the report prints: the typed title, the period (" DE: MM/YYYY A
// MM/YYYY", or " " + the month's name + "/" + the year for one month) and
// " EM DOLAR" in dollar mode. Throws the conversion error of a month that
// is not valid.
QString ledgerPrintedTitle(const GeneralLedgerParameters& parameters);

// "RAZAO": for each account of the range that has entry lines in the period,
// its balance before the period (Slcon of the month before) and every line
// in the order date, batch type, document, entry, with the running balance;
// lines of a date and document are printed as one; optional daily and
// monthly totals, a month movement block with its difference, and the
// carried balance of the page before at the top of each page. 132 columns.
// A title beginning with "CAIXA" prints the cash-book form: "ENTRADA" and
// "SAIDA" captions and no D/C marks. Pages are numbered from "Pagina
// Inicial"; those below "Imprimir apartir da pág." are composed and
// dropped.
class GeneralLedger {
public:
    // The questions and messages go through the printer's Ui port.
    explicit GeneralLedger(reporting::ReportPrinter& printer);

    // Told the reduced code of each account as it is read.
    void setAccountProgress(std::function<void(qint64 account)> progress) { progress_ = std::move(progress); }

    // Checks the title and months, asks for the print type and "Confirma
    // Emissao", and prints. Throws AppError (an empty title:
    // emptyLedgerTitleText; a month that is not valid: the conversion error)
    // or db::EngineError; a run that fails drops its output.
    reporting::ListingOutcome run(const GeneralLedgerParameters& parameters);

private:
    reporting::ReportPrinter& printer_;
    std::function<void(qint64)> progress_;
};

}  // namespace books
