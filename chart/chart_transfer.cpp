/*
 * Copies the session branch's accounts (Contas) and its level tables Conniv1 to Conniv5 into
 * another branch of the same company. Each source row is written as one unit of db::BatchUnits. A
 * destination row that already exists is locked first and overwritten; a missing one is inserted
 * with the destination's key. A row counts as left undone when the user stops or its lock fails.
 * The counters are reset at the start of each run.
 */
#include "chart/chart_transfer.h"

#include "common/ui_port.h"
#include "database/batch_units.h"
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

}  // namespace

const QStringList& ChartTransfer::copiedAccountFields()
{
    static const QStringList fields{
        QStringLiteral("NOME"),      QStringLiteral("BALANCETE"),   QStringLiteral("CODCON"),
        QStringLiteral("DES_CONTA"), QStringLiteral("NIVEL"),       QStringLiteral("COD_LAN"),
        QStringLiteral("NIVELT"),    QStringLiteral("SAIBALANCO"),  QStringLiteral("SAIDEMO"),
        QStringLiteral("Nivel1"),    QStringLiteral("Nivel2"),      QStringLiteral("Nivel3"),
        QStringLiteral("Nivel4"),    QStringLiteral("Nivel5"),      QStringLiteral("Nivel6"),
        QStringLiteral("NivDemo1"),  QStringLiteral("NivDemo2"),    QStringLiteral("NivDemo3"),
        QStringLiteral("NivDemo4"),  QStringLiteral("ContraP"),     QStringLiteral("Cod_Icm"),
        QStringLiteral("Cod_Ipi"),   QStringLiteral("Classif_Aux"),
    };
    return fields;
}

ChartTransfer::ChartTransfer(session::SessionContext& session, Ui& ui) : session_(session), ui_(ui) {}

bool ChartTransfer::run(const ChartTransferParameters& parameters)
{
    accountsWritten_ = levelRowsWritten_ = rowsLeftUnchanged_ = 0;
    // Destination 0 copies nothing and returns false.
    if (parameters.destinationBranch == 0)
        return false;
    db::BatchUnits units(*session_.company, ui_);
    transferAccounts(parameters.destinationBranch, units);
    // Only levels 1 to 5 are transferred.
    for (int level = 1; level <= 5; ++level)
        transferLevel(level, parameters.destinationBranch, units);
    rowsLeftUnchanged_ = units.leftUndone();
    return true;
}

void ChartTransfer::transferAccounts(int destination, db::BatchUnits& units)
{
    db::Table source(*session_.company, QStringLiteral("Contas"));
    source.setIndexFieldNames(QStringLiteral("Filial;Cod_Reduz"));
    // Only the source is restricted to the session's branch; the target stays unrestricted, so
    // findKey can reach the destination branch.
    db::restrictToBranch(source, session_.branchCode);
    source.open();
    db::Table target(*session_.company, QStringLiteral("Contas"));
    target.setIndexFieldNames(QStringLiteral("Filial;Cod_Reduz"));
    target.open();

    const QStringList& fields = copiedAccountFields();
    for (source.first(); !source.eof(); source.next()) {
        const qint64 code = source.asInteger(codeField);
        ui_.progress(accountsPhase() + QLatin1Char(' ') + QString::number(code));
        // After a stop, the loop still visits every remaining row, counting each one as left
        // undone.
        if (units.stopped()) {
            units.leaveUndone();
            continue;
        }
        QVariantList values;
        // The values are read from the source before the target is positioned or changed.
        for (const QString& field : fields)
            values << source.value(field);

        // The lock is waited for before the unit begins, so that no other
        // workstation waits on this one's transaction meanwhile.
        const bool exists = target.findKey({destination, code});
        // A row whose lock cannot be taken is left undone instead of being written.
        if (exists && !db::editWithRetry(target, ui_)) {
            units.leaveUndone();
            continue;
        }
        // Filial and Cod_Reduz are not in the copied list, so the row keeps the destination's key.
        const bool written = units.run([&] {
            if (!exists) {
                target.insert();
                target.setValue(filialField, destination);
                target.setValue(codeField, code);
            }
            for (int i = 0; i < fields.size(); ++i)
                target.setValue(fields[i], values[i]);
            return units.post(target);
        });
        // A failed unit cancels the target's pending insert or edit, so the next row starts from a
        // browsing state.
        if (written)
            ++accountsWritten_;
        else
            target.cancel();
    }
}

void ChartTransfer::transferLevel(int level, int destination, db::BatchUnits& units)
{
    // For example, level 3 uses Nivel3, Descric3 and Classif_Aux3 in Conniv3, indexed on
    // "Filial;Nivel3".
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
        if (units.stopped()) {
            units.leaveUndone();
            continue;
        }
        const QVariant description = source.value(descriptionField);
        const QVariant auxiliary = source.value(auxiliaryField);

        const bool exists = target.findKey({destination, code});
        if (exists && !db::editWithRetry(target, ui_)) {
            units.leaveUndone();
            continue;
        }
        // A new level row and its description are one unit: never a row
        // without its description.
        const bool written = units.run([&] {
            if (!exists) {
                target.insert();
                target.setValue(filialField, destination);
                target.setValue(levelField, code);
                // If posting the new key fails, the unit ends false without setting the
                // description.
                if (!units.post(target))
                    return false;
                target.edit();
            }
            target.setValue(descriptionField, description);
            target.setValue(auxiliaryField, auxiliary);
            return units.post(target);
        });
        // Counts level rows, whether inserted or overwritten.
        if (written)
            ++levelRowsWritten_;
        else
            target.cancel();
    }
}

}  // namespace chart
