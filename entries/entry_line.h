#pragma once

#include "entries/batch_model.h"

#include <QDate>
#include <QString>

namespace entries {

// One entry line as the writers of batches give it. Ano_Mes is derived from
// the date unless `month` names it, and Dt_Lancam is the day of writing;
// both are set by the writer.
struct EntryLine {
    BatchKey batch;
    qint64 account = 0;       // Cod_Reduz
    Side side = Side::Debit;  // D_C
    Money amount;             // Vlr_Contab
    QDate date;               // Dt_Movim
    QString history;          // Historico
    qint64 historyCode = 0;   // Cod_Historico
    QString costCentre;       // Cod_CCusto
    qint64 business = 0;      // CodNegocio
    QString document;         // Documento
    QString cheque;           // Cheque
    qint64 customer = 0;      // Cod_Clifor
    int settlement = 0;       // Num_Baixa
    QString mark;             // Marcacao
    QString item;             // Num_Item
    QString secondHistory;    // Histo1
    Money dollarAmount;       // Vlr_Dolar
    QString month;            // Ano_Mes "YYYYMM" when it is not the date's month
};

}  // namespace entries
