#pragma once

#include "reporting/listing_page.h"

#include <QString>

#include <functional>

namespace reporting {
class ReportPrinter;
}

namespace books {

inline const QString emptyJournalTitleText = QStringLiteral("Titulo do Relatorio Tem Que Ser Valido");

// "Ordem" of the journal: the order of the lines within the period.
enum class JournalOrder {
    DateChequeEntryAccount,  // "Dt Movimento, Cheque, AutoIncremento, Conta"
    DateChequeAccountEntry,  // "Dt Movimento, Cheque, Cod_Conta, AutoIncremento"
    DateEntry,               // "Dt Movimento, AutoIncremento"
};

// The order a branch starts with: the last for the branch variants 78 and
// 260, else the first.
JournalOrder defaultJournalOrder(int branchVariant);

// The fields of "Emissao Diario".
struct JournalBookParameters {
    QString fromDate;      // "Data Inicial", typed "dd/mm/yyyy"
    QString toDate;        // "Data Final"
    QString title;         // "Titulo Relatorio"
    int firstPage = 1;     // "Pagina Inicial": the number of the first sheet
    qint64 batchFrom = 1;  // "Lote Inicial"
    qint64 batchTo = 99999999;
    qint64 accountFrom = 0;  // "Conta Inicial"
    qint64 accountTo = 999999;
    int batchType = 0;    // "Hifen"; 0: every type
    qint64 business = 0;  // "Negocio"; 0: every business
    QString reportDate;   // "Data do relatorio", typed; empty: today
    JournalOrder order = JournalOrder::DateChequeEntryAccount;
    bool summary = false;  // "Resumo": only the totals
};

// "DIARIO": every entry line of the branch in the period and the ranges, in
// the chosen order, day by day ("DATA:"), each with its batch, account name,
// history and amount in the debit or credit column; lines of an account,
// date and document are printed as one. Each day ends with its totals per
// batch type and its own total, the run with "TOTAL GERAL"; the running
// totals are carried from sheet to sheet ("TOTAL A TRANSPORTAR" at the foot,
// "TRANSPORTE" at the head). 132 columns, sheets numbered from "Pagina
// Inicial". "Resumo" prints only the totals, with their difference or
// "FECHADO".
class JournalBook {
public:
    explicit JournalBook(reporting::ReportPrinter& printer);

    // Told the date of the line being read, then "imprimindo..." while the
    // last page is sent, then an empty text.
    void setProgress(std::function<void(const QString&)> progress) { progress_ = std::move(progress); }

    // Checks the title and dates, asks for the print type and "Confirma
    // Emissao", and prints. Throws AppError (emptyJournalTitleText, or the
    // conversion error of a date) or db::EngineError; a failed run drops its
    // output.
    reporting::ListingOutcome run(const JournalBookParameters& parameters);

private:
    reporting::ReportPrinter& printer_;
    std::function<void(const QString&)> progress_;
};

}  // namespace books
