#pragma once

#include "reporting/listing_page.h"

#include <QString>
#include <QStringList>

class Ui;

namespace reporting {
class ReportPrinter;
}

namespace books {

// The fields of "Demonstrativo de Resultado".
struct IncomeStatementParameters {
    QString month;                                            // "Mes / Ano", "MM/YYYY"
    QString date;                                             // "Data do Relatorio", printed as typed
    QString classificationFrom = QStringLiteral("00000000");  // "Class.Inicial": NivDemo1 + NivDemo2 + NivDemo3
    QString classificationTo = QStringLiteral("99999999");    // "Class.Final"
    QString title;                                            // "Titulo"
    int firstPage = 2;                                        // "Folha Inicial"
    int business = 0;                                         // "Negocio": 0 is every business
    bool printAccounts = false;                               // "Emitir as contas"
    bool monthMovement = false;                               // "Emitir saldo do mes"
    QStringList observations;                                 // page "Observacao"
};

// The income statement of the session's branch for a month, 132 columns:
// the accounts marked SaiDemo "S" in the order of their statement
// classification (NivDemo1, NivDemo2, NivDemo3), each group with a closing
// line of its accumulated balance (and the month's movement); the result
// lines (level 2) carry running totals from the start of the report. The
// printed lines are also left in the work table CON303, held by this run
// alone (WorkTableLease).
class IncomeStatement {
public:
    IncomeStatement(reporting::ReportPrinter& printer, Ui& ui);

    // A month that is not a month throws the conversion error and a branch
    // without level descriptions is refused with its message, before
    // anything is asked. Then the print type, "Confirma Emissao" and the
    // report. Throws WorkTableInUse while another workstation runs it,
    // AppError or db::EngineError when the run fails (its output is dropped).
    reporting::ListingOutcome run(const IncomeStatementParameters& parameters);

private:
    reporting::ReportPrinter& printer_;
    Ui& ui_;
};

}  // namespace books
