/*
 * Copies a finished trial balance work table into a per-month table for SPED. The copy goes field
 * by field over the copy table's layout, inside one transaction, and the accounts without a name
 * are then reported. spedPreparable compares only month numbers, so a period from 202401 to 202501
 * qualifies and is copied to the table for month 01.
 */
#include "books/trial_balance_sped.h"

#include "common/ui_port.h"
#include "database/database.h"
#include "database/schema.h"
#include "database/table.h"
#include "reporting/work_table_lease.h"

namespace books {

namespace {

constexpr int progressEvery = 500;
const QChar carriageReturn(13);

}  // namespace

bool spedPreparable(const TrialBalancePeriod& period)
{
    return period.first.mid(4, 2) == period.last.mid(4, 2);
}

void prepareForSped(db::Database& database, Ui& ui, db::Table& workTable, const TrialBalancePeriod& period)
{
    const QString month = period.last.mid(4, 2);
    const db::TableDef layout = db::schema::con301CopyTable(month);
    database.ensureTable(layout);
    // The lease holds the copy table for this run, and emptying it drops an earlier copy for the
    // same month number.
    reporting::WorkTableLease copy(database, layout.name);
    copy.empty();

    QStringList unnamed;
    int copied = 0;
    db::Transaction unit(database);
    for (workTable.first(); !workTable.eof(); workTable.next()) {
        copy.table().insert();
        // Only the fields of the copy layout are copied, each looked up by name in the work table.
        for (const db::FieldDef& field : layout.fields)
            copy.table().setValue(field.name, workTable.value(field.name));
        copy.table().post();
        const qint64 code = workTable.asInteger(QStringLiteral("Cod_Reduz"));
        // Group rows, with code 0, are not checked for a name.
        if (code != 0 && workTable.asString(QStringLiteral("Nome")).trimmed().isEmpty())
            unnamed << QString::number(code);
        // Progress is shown every 500 rows, for example at 500 and at 1000.
        if (++copied % progressEvery == 0)
            ui.progress(QStringLiteral("Copiando para o Sped: %1").arg(copied));
    }
    unit.commit();

    if (!unnamed.isEmpty()) {
        // Two carriage returns set the list of codes apart from the text, and the codes are
        // separated by one each.
        const QString twice = QString(2, carriageReturn);
        ui.info(QStringLiteral("Foram encontradas contas sem nome para o mes ") + month + QLatin1Char('/') +
                period.last.left(4) + QStringLiteral(" : ") + twice + unnamed.join(carriageReturn) + twice +
                QStringLiteral("Favor corrigi-las antes de gerar o Sped"));
    }
    ui.info(QStringLiteral("Balancete preparado para o Sped!"));
}

}  // namespace books
