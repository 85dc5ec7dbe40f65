/*
 * Builds the audit-log and access-log texts for entry lines and batches by turning the batch
 * model's values into strings and passing them, in a fixed order, to the session's text builders.
 * Amounts and dates go through auditValueText so they read alike in every message.
 */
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

}  // namespace

QString lineAuditText(bool inclusion, const EntryLine& line, const QString& origin, const QString& counterpart)
{
    return session::entryAuditText(inclusion ? session::AuditChange::Inclusion : session::AuditChange::Edit,
                                   {QString::number(line.batch.branch), origin, QString::number(line.batch.number),
                                    dateText(line.date), amountText(line.amount), QString::number(line.account),
                                    counterpart, QString::number(line.business)});
}

QString batchDeletedAuditText(const BatchKey& key, const QString& origin, const QDate& date, const BatchTotals& totals)
{
    return session::batchDeletionAuditText({QString::number(key.branch), origin, QString::number(key.number),
                                            QString::number(key.type), dateText(date), amountText(totals.credit),
                                            amountText(totals.debit)});
}

QString lineRecordText(qint64 lineId, const EntryLine& line)
{
    return QString::number(line.batch.number) + QLatin1Char('-') + QString::number(line.batch.type) + QLatin1Char('-') +
           QString::number(lineId) + QLatin1Char(']') + line.document + QLatin1Char('(') + amountText(line.amount) +
           QLatin1Char(')') + QString::number(static_cast<int>(line.side)) + QLatin1Char('=') + line.history;
}

}  // namespace entries
