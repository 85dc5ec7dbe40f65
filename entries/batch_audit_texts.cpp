#include "entries/batch_audit_texts.h"

#include "session/audit_log_texts.h"

namespace entries {

namespace {

QString amountText(Money amount)
{
    return session::auditValueText(amount.toDouble());
}

QString dateText(const QDate& date)
{
    return session::auditValueText(date);
}

} // namespace

QString lineAuditText(bool inclusion, const EntryLine& line, const QString& origin, const QString& counterpart)
{
    return (inclusion ? QStringLiteral("Inclusão de Mov Contabil |Filial: ")
                      : QStringLiteral("Edição de Mov Contabil |Filial: "))
        + QString::number(line.batch.branch) + QStringLiteral("|Sistema: ") + origin + QStringLiteral("|Numero: ")
        + QString::number(line.batch.number) + QStringLiteral("|Data: ") + dateText(line.date)
        + QStringLiteral("|Valor: ") + amountText(line.amount) + QStringLiteral("|Conta: ")
        + QString::number(line.account) + QStringLiteral("|Contra Part.: ") + counterpart
        + QStringLiteral("|Negocio: ") + QString::number(line.business);
}

QString batchDeletedAuditText(const BatchKey& key, const QString& origin, const QDate& date,
                              const BatchTotals& totals)
{
    return QStringLiteral("Exclusão de Lote Contabil |Filial: ") + QString::number(key.branch)
        + QStringLiteral("|Sistema: ") + origin + QStringLiteral("|Numero: ") + QString::number(key.number)
        + QStringLiteral("|Tipo: ") + QString::number(key.type) + QStringLiteral("|Data: ") + dateText(date)
        + QStringLiteral("|Vlr Cred: ") + amountText(totals.credit) + QStringLiteral("|Vlr Deb: ")
        + amountText(totals.debit);
}

QString lineRecordText(qint64 lineId, const EntryLine& line)
{
    return QString::number(line.batch.number) + QLatin1Char('-') + QString::number(line.batch.type)
        + QLatin1Char('-') + QString::number(lineId) + QLatin1Char(']') + line.document + QLatin1Char('(')
        + amountText(line.amount) + QLatin1Char(')') + QString::number(static_cast<int>(line.side))
        + QLatin1Char('=') + line.history;
}

} // namespace entries
