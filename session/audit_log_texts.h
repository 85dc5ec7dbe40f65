#pragma once

#include <QString>
#include <QVariant>

namespace db {
class Table;
}

namespace session {

// The log texts of the audited windows: fixed pieces and field texts joined
// without separators (the vertical bars belong to the text).

enum class AuditChange { Inclusion, Edit, Deletion };

// A field value as the log shows it: integers plainly, numbers in their
// shortest form with a decimal comma ("1234,5"), dates "dd/mm/yyyy",
// logicals "True"/"False", a null value as an empty text.
QString auditValueText(const QVariant& value);

// Account register (foCadContas).
struct AccountAuditFields {
    QString codReduz;
    QString desConta;
    QString contraP;
    QString contaReferencialSped;
    QString nivel1;
    QString nivel2;
    QString nivel3;
    QString nivel4;
    QString nivel5;

    // The fields of the current (or edited) row of Contas.
    static AccountAuditFields fromRow(const db::Table& contas);
};
QString accountAuditText(AuditChange change, const AccountAuditFields& fields);

// Batch entry (foMovContabil), an entry line included or changed. Header
// values come from the batch current in the batches grid; the counterpart
// is the text of the counterpart box.
struct EntryAuditFields {
    QString filial;
    QString sistema;
    QString numLote;
    QString dtMovim;
    QString vlrContab;
    QString codReduz;
    QString contraPartida;
    QString codNegocio;
};
// change: Inclusion or Edit.
QString entryAuditText(AuditChange change, const EntryAuditFields& fields);

// Batch entry (foMovContabil), a whole batch deleted.
struct BatchAuditFields {
    QString filial;
    QString sistema;
    QString numLote;
    QString tipoLote;
    QString dtMovim;
    QString totLotCre;
    QString totLotDeb;

    // The fields of the current row of Lotectb.
    static BatchAuditFields fromRow(const db::Table& lotectb);
};
QString batchDeletionAuditText(const BatchAuditFields& fields);

// Year-end closing (foEncerraBalanco): the values as typed in the window.
struct ClosingAuditFields {
    QString reportDate;
    QString monthYear;
    QString classificationStart;
    QString classificationEnd;
    QString resultAccount;
    QString liabilityAccount;
};
QString closingAuditText(const ClosingAuditFields& fields);

// Business register (FoCadNegocios).
struct BusinessAuditFields {
    QString filial;
    QString codNegocio;
    QString descricao;

    // The fields of the current (or edited) row of Negocio.
    static BusinessAuditFields fromRow(const db::Table& negocio);
};
QString businessAuditText(AuditChange change, const BusinessAuditFields& fields);

}  // namespace session
