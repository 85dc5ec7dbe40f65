/*
 * Builds the audit log texts of the audited windows from field values. auditValueText turns each
 * database value into its log text, the fromRow helpers read a table's current row into a field
 * struct, and each *AuditText function joins fixed labels with those fields. An empty field leaves
 * its label followed directly by the next label.
 */
#include "session/audit_log_texts.h"

#include "common/dates.h"
#include "database/table.h"

#include <QDateTime>
#include <QTime>

namespace session {

namespace {

// Reads one field of the table's current row and formats it with auditValueText.
QString fieldText(const db::Table& table, const QString& field)
{
    return auditValueText(table.value(field));
}

// Deletion, and any value outside the enum, reach the return after the switch, so every path
// yields a prefix.
QString accountPrefix(AuditChange change)
{
    switch (change) {
    case AuditChange::Inclusion:
        return QStringLiteral("Inclusão conta contabil |");
    case AuditChange::Edit:
        return QStringLiteral("Edição de conta contabil |");
    case AuditChange::Deletion:
        break;
    }
    return QStringLiteral("Exclusão de conta contabil |");
}

QString businessPrefix(AuditChange change)
{
    switch (change) {
    case AuditChange::Inclusion:
        return QStringLiteral("Inclusão de cadastro de negócio |Filial: ");
    case AuditChange::Edit:
        return QStringLiteral("Edição de cadastro de negócio |Filial: ");
    case AuditChange::Deletion:
        break;
    }
    return QStringLiteral("Exclusão de cadastro de negócio |Filial: ");
}

}  // namespace

QString auditValueText(const QVariant& value)
{
    // Invalid and null values both become an empty text.
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        // With 'g' and 15 significant digits, 1234.5 gives "1234,5" and 0.1 gives "0,1". A value
        // with an exponent of 15 or more, such as 1e20, comes out as "1e+20". Every dot is then
        // replaced by a comma.
        return QString::number(value.toDouble(), 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
    case QMetaType::QDate:
        return formatDate(value.toDate());
    case QMetaType::QTime:
        // Seconds are kept and milliseconds dropped.
        return value.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::QDateTime:
        return formatDate(value.toDateTime().date()) + QLatin1Char(' ') +
               value.toDateTime().time().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::Bool:
        // Fixed English words, whatever the locale.
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        // Integers, strings and every other type go through QVariant::toString.
        return value.toString();
    }
}

AccountAuditFields AccountAuditFields::fromRow(const db::Table& contas)
{
    // The initializer is positional, so this order must follow the member order of
    // AccountAuditFields; reordering the struct would silently swap fields.
    return {fieldText(contas, QStringLiteral("Cod_Reduz")), fieldText(contas, QStringLiteral("Des_Conta")),
            fieldText(contas, QStringLiteral("ContraP")),   fieldText(contas, QStringLiteral("ContaReferencialSped")),
            fieldText(contas, QStringLiteral("Nivel1")),    fieldText(contas, QStringLiteral("Nivel2")),
            fieldText(contas, QStringLiteral("Nivel3")),    fieldText(contas, QStringLiteral("Nivel4")),
            fieldText(contas, QStringLiteral("Nivel5"))};
}

QString accountAuditText(AuditChange change, const AccountAuditFields& f)
{
    // For example, Inclusion with codReduz "10" and desConta "Caixa" starts "Inclusão conta
    // contabil |10-Caixa|Contra Partida:", followed by the remaining labels and fields.
    return accountPrefix(change) + f.codReduz + QStringLiteral("-") + f.desConta + QStringLiteral("|Contra Partida:") +
           f.contraP + QStringLiteral("|Conta Referencial:") + f.contaReferencialSped + QStringLiteral("|Nv1:") +
           f.nivel1 + QStringLiteral("|Niv2:") + f.nivel2 + QStringLiteral("|Niv3:") + f.nivel3 +
           QStringLiteral("|Niv4:") + f.nivel4 + QStringLiteral("|Niv5:") + f.nivel5;
}

QString entryAuditText(AuditChange change, const EntryAuditFields& f)
{
    // Only Edit selects the edit prefix; any other value gives the inclusion prefix.
    const QString prefix = change == AuditChange::Edit ? QStringLiteral("Edição de Mov Contabil |Filial: ")
                                                       : QStringLiteral("Inclusão de Mov Contabil |Filial: ");
    return prefix + f.filial + QStringLiteral("|Sistema: ") + f.sistema + QStringLiteral("|Numero: ") + f.numLote +
           QStringLiteral("|Data: ") + f.dtMovim + QStringLiteral("|Valor: ") + f.vlrContab +
           QStringLiteral("|Conta: ") + f.codReduz + QStringLiteral("|Contra Part.: ") + f.contraPartida +
           QStringLiteral("|Negocio: ") + f.codNegocio;
}

BatchAuditFields BatchAuditFields::fromRow(const db::Table& lotectb)
{
    // Positional, like AccountAuditFields: this order follows the members of BatchAuditFields.
    return {fieldText(lotectb, QStringLiteral("Filial")),    fieldText(lotectb, QStringLiteral("Sistema")),
            fieldText(lotectb, QStringLiteral("Num_Lote")),  fieldText(lotectb, QStringLiteral("Tipo_Lote")),
            fieldText(lotectb, QStringLiteral("Dt_Movim")),  fieldText(lotectb, QStringLiteral("TotLot_Cre")),
            fieldText(lotectb, QStringLiteral("TotLot_Deb"))};
}

QString batchDeletionAuditText(const BatchAuditFields& f)
{
    return QStringLiteral("Exclusão de Lote Contabil |Filial: ") + f.filial + QStringLiteral("|Sistema: ") + f.sistema +
           QStringLiteral("|Numero: ") + f.numLote + QStringLiteral("|Tipo: ") + f.tipoLote +
           QStringLiteral("|Data: ") + f.dtMovim + QStringLiteral("|Vlr Cred: ") + f.totLotCre +
           QStringLiteral("|Vlr Deb: ") + f.totLotDeb;
}

QString closingAuditText(const ClosingAuditFields& f)
{
    // The fields are used as given, with no formatting; here each bar is preceded by a space,
    // unlike the other texts.
    return QStringLiteral("Encerramento do exercício contabil: |Data Rel :") + f.reportDate +
           QStringLiteral(" |Mes/Ano: ") + f.monthYear + QStringLiteral(" |Classif. Ini: ") + f.classificationStart +
           QStringLiteral(" |Classif. Fim: ") + f.classificationEnd + QStringLiteral(" |Conta Resultado: ") +
           f.resultAccount + QStringLiteral(" |Conta Passivo: ") + f.liabilityAccount;
}

BusinessAuditFields BusinessAuditFields::fromRow(const db::Table& negocio)
{
    return {fieldText(negocio, QStringLiteral("Filial")), fieldText(negocio, QStringLiteral("CodNegocio")),
            fieldText(negocio, QStringLiteral("Descricao"))};
}

QString businessAuditText(AuditChange change, const BusinessAuditFields& f)
{
    // For example, Edit with filial "1", codNegocio "5" and descricao "Venda" gives "Edição de
    // cadastro de negócio |Filial: 1|Codigo: 5|Descrição: Venda".
    return businessPrefix(change) + f.filial + QStringLiteral("|Codigo: ") + f.codNegocio +
           QStringLiteral("|Descrição: ") + f.descricao;
}

}  // namespace session
