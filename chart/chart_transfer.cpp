#include "chart/chart_transfer.h"

#include "common/ui_port.h"
#include "database/branch_filter.h"
#include "database/record_editing.h"
#include "database/table.h"
#include "session/session_context.h"

namespace chart {

namespace {

const QString filialField = QStringLiteral("Filial");
const QString codeField = QStringLiteral("Cod_Reduz");

QString accountsPhase()
{
    return QStringLiteral("Transferindo contas");
}

QString levelPhase(int level)
{
    return QStringLiteral("Transferindo nivel %1").arg(level);
}

} // namespace

const QStringList& ChartTransfer::copiedAccountFields()
{
    static const QStringList fields{
        QStringLiteral("NOME"),     QStringLiteral("BALANCETE"), QStringLiteral("CODCON"),
        QStringLiteral("DES_CONTA"), QStringLiteral("NIVEL"),    QStringLiteral("COD_LAN"),
        QStringLiteral("NIVELT"),   QStringLiteral("SAIBALANCO"), QStringLiteral("SAIDEMO"),
        QStringLiteral("Nivel1"),   QStringLiteral("Nivel2"),    QStringLiteral("Nivel3"),
        QStringLiteral("Nivel4"),   QStringLiteral("Nivel5"),    QStringLiteral("Nivel6"),
        QStringLiteral("NivDemo1"), QStringLiteral("NivDemo2"),  QStringLiteral("NivDemo3"),
        QStringLiteral("NivDemo4"), QStringLiteral("ContraP"),   QStringLiteral("Cod_Icm"),
        QStringLiteral("Cod_Ipi"),  QStringLiteral("Classif_Aux"),
    };
    return fields;
}

ChartTransfer::ChartTransfer(session::SessionContext& session, Ui& ui) : session_(session), ui_(ui) {}

bool ChartTransfer::run(const ChartTransferParameters& parameters)
{
    accountsWritten_ = levelRowsWritten_ = rowsLeftUnchanged_ = 0;
    if (parameters.destinationBranch == 0)
        return false;
    transferAccounts(parameters.destinationBranch);
    for (int level = 1; level <= 5; ++level)
        transferLevel(level, parameters.destinationBranch);
    return true;
}

void ChartTransfer::transferAccounts(int destination)
{
    db::Table source(*session_.company, QStringLiteral("Contas"));
    source.setIndexFieldNames(QStringLiteral("Filial;Cod_Reduz"));
    db::restrictToBranch(source, session_.branchCode);
    source.open();
    db::Table target(*session_.company, QStringLiteral("Contas"));
    target.setIndexFieldNames(QStringLiteral("Filial;Cod_Reduz"));
    target.open();

    const QStringList& fields = copiedAccountFields();
    for (source.first(); !source.eof(); source.next()) {
        const qint64 code = source.asInteger(codeField);
        ui_.progress(accountsPhase() + QLatin1Char(' ') + QString::number(code));
        QVariantList values;
        for (const QString& field : fields)
            values << source.value(field);

        if (target.findKey({destination, code})) {
            if (!db::editWithRetry(target, ui_)) {
                ++rowsLeftUnchanged_;
                continue;
            }
        } else {
            target.insert();
            target.setValue(filialField, destination);
            target.setValue(codeField, code);
        }
        for (int i = 0; i < fields.size(); ++i)
            target.setValue(fields[i], values[i]);
        if (db::postAndSave(target, ui_)) {
            ++accountsWritten_;
        } else {
            target.cancel();
            ++rowsLeftUnchanged_;
        }
    }
}

void ChartTransfer::transferLevel(int level, int destination)
{
    const QString levelField = QStringLiteral("Nivel%1").arg(level);
    const QString descriptionField = QStringLiteral("Descric%1").arg(level);
    const QString auxiliaryField = QStringLiteral("Classif_Aux%1").arg(level);
    const QString tableName = QStringLiteral("Conniv%1").arg(level);
    const QString order = QStringLiteral("Filial;") + levelField;

    db::Table source(*session_.company, tableName);
    source.setIndexFieldNames(order);
    db::restrictToBranch(source, session_.branchCode);
    source.open();
    db::Table target(*session_.company, tableName);
    target.setIndexFieldNames(order);
    target.open();

    for (source.first(); !source.eof(); source.next()) {
        const QString code = source.asString(levelField);
        ui_.progress(levelPhase(level) + QLatin1Char(' ') + code);
        const QVariant description = source.value(descriptionField);
        const QVariant auxiliary = source.value(auxiliaryField);

        if (!target.findKey({destination, code})) {
            target.insert();
            target.setValue(filialField, destination);
            target.setValue(levelField, code);
            if (!db::postAndSave(target, ui_)) {
                target.cancel();
                ++rowsLeftUnchanged_;
                continue;
            }
        }
        if (!db::editWithRetry(target, ui_)) {
            ++rowsLeftUnchanged_;
            continue;
        }
        target.setValue(descriptionField, description);
        target.setValue(auxiliaryField, auxiliary);
        if (db::postAndSave(target, ui_)) {
            ++levelRowsWritten_;
        } else {
            target.cancel();
            ++rowsLeftUnchanged_;
        }
    }
}

} // namespace chart
