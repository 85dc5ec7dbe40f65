#pragma once

#include "entries/entry_line.h"

#include <QString>

namespace entries {

// What the audit log and the access log say about lines and batches, from
// the batch model's values.

// "Inclusão de Mov Contabil |Filial: ..." (inclusion) or "Edição de Mov
// Contabil |Filial: ..." (change); counterpart: the "Contr.partida" box.
QString lineAuditText(bool inclusion, const EntryLine& line, const QString& origin, const QString& counterpart);

// "Exclusão de Lote Contabil |Filial: ...".
QString batchDeletedAuditText(const BatchKey& key, const QString& origin, const QDate& date, const BatchTotals& totals);

// The access log's record text of a line: Num_Lote "-" Tipo_Lote "-"
// Autoincremento "]" Documento "(" Vlr_Contab ")" D_C "=" Historico.
QString lineRecordText(qint64 lineId, const EntryLine& line);

}  // namespace entries
