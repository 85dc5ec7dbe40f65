/*
 * Builds the twelve-month rows and passes them through the work table. buildTwelveMonthRows reads
 * each account's movement by month, then walks the accounts of the classification range. It adds
 * each account's months to the account's own row and to one row for each level group along its
 * classification, all in one ordered map. writeTwelveMonthRows stores that map in a single
 * transaction, and readTwelveMonthRow reads a stored record back.
 */
#include "books/trial_balance_12_rows.h"

#include "books/trial_balance.h"
#include "books/trial_balance_12.h"
#include "books/trial_balance_levels.h"
#include "common/month.h"
#include "database/database.h"
#include "database/table.h"
#include "session/session_context.h"

#include <QVariantList>

namespace books {

namespace {

// Group keys are padded with spaces to this length; for example, level codes "01" and "001" make
// "01001" followed by 16 spaces.
constexpr int paddedGroupKey = 21;

QString monthField(const char* prefix, int column)
{
    // Field names carry the month as two digits counted from 1: column 0 gives "Mov_Deb01" and
    // column 11 gives "Mov_Deb12".
    return QLatin1String(prefix) + QStringLiteral("%1").arg(column + 1, 2, 10, QLatin1Char('0'));
}

Money stored(const db::Table& table, const QString& field)
{
    return Money::fromDouble(table.asDouble(field));
}

}  // namespace

DebitCredit TwelveMonthRow::accumulated() const
{
    DebitCredit sum;
    for (const DebitCredit& month : months)
        sum += month;
    return sum;
}

bool TwelveMonthRow::isZero() const
{
    for (const DebitCredit& month : months)
        if (!month.isZero())
            return false;
    return true;
}

QStringList twelveMonthColumns(const TrialBalancePeriod& period)
{
    QStringList months;
    // Months run from period.first to period.last through nextMonth, compared as strings, and stop
    // at monthColumns; a first month after the last gives an empty list, and readMovements is then
    // never called.
    for (QString month = period.first; month <= period.last && months.size() < monthColumns; month = nextMonth(month))
        months << month;
    return months;
}

TwelveMonthRows buildTwelveMonthRows(session::SessionContext& session, const TwelveMonthParameters& p,
                                     const QStringList& months)
{
    db::Database& database = *session.company;
    // Each account's months, by code.
    QHash<qint64, std::array<DebitCredit, monthColumns>> moved;
    if (!months.isEmpty())
        readMovements(database, {session.branchCode, p.business, false}, months.first(), months.last(), true,
                      [&](qint64 code, const QString& month, const DebitCredit& sums) {
                          // Each month's sums go to that month's position in months, so a code's
                          // array lines up with the printed columns.
                          moved[code][months.indexOf(month)] += sums;
                      });
    const LevelTexts levels(database, session.branchCode);
    const QString to = typedClassification(p.classificationTo);

    db::Table accounts(database, QStringLiteral("Contas.DB"));
    accounts.setIndexName(QStringLiteral("Niveis"));
    accounts.open();
    QVariantList start{session.branchCode};
    for (const QString& box : p.classificationFrom)
        start << box.trimmed();
    // The range end is the branch alone, so the loop stops at the first classification past the
    // typed end.
    accounts.setRange(start, {session.branchCode});

    TwelveMonthRows rows;
    for (accounts.first(); !accounts.eof(); accounts.next()) {
        const QString classification = joinedLevels(accounts, classificationFields);
        if (classification.compare(to) > 0)
            break;
        const qint64 code = accounts.asInteger(QStringLiteral("Cod_Reduz"));
        // An account with no movement gets an all-zero array from QHash::value.
        const std::array<DebitCredit, monthColumns> accountMonths = moved.value(code);
        // Two accounts with the same joined classification share one row: the later code and name
        // replace the earlier ones, and their months add up.
        TwelveMonthRow& account = rows[classification];
        account.code = code;
        account.name = accounts.asString(QStringLiteral("Nome"));
        QString groupKey;
        for (int level = 1; level <= groupLevels; ++level) {
            const QString levelCode = accounts.asString(levelField(level));
            groupKey += levelCode;
            const QString key = groupKey.leftJustified(paddedGroupKey, QLatin1Char(' '));
            auto group = rows.find(key);
            if (group == rows.end()) {
                // A group row is created value-initialized and gets its level description the
                // first time an account reaches it, so it keeps the code-0 mark that printing and
                // grossRevenue use to tell level rows from account rows.
                group = rows.insert(key, {});
                group->name = levels.text(level, levelCode).description;
            }
            for (int column = 0; column < monthColumns; ++column)
                group->months[column] += accountMonths[column];
        }
        for (int column = 0; column < monthColumns; ++column)
            account.months[column] += accountMonths[column];
    }
    return rows;
}

void writeTwelveMonthRows(db::Table& workTable, const TwelveMonthRows& rows, int branch)
{
    // Every insert shares this transaction, which is committed after the last row.
    db::Transaction unit(workTable.database(), db::Durability::WorkTable);
    for (auto it = rows.cbegin(); it != rows.cend(); ++it) {
        const TwelveMonthRow& row = it.value();
        workTable.insert();
        workTable.setValue(QStringLiteral("Classificacao"), it.key());
        workTable.setValue(QStringLiteral("Nome"), row.name);
        workTable.setValue(QStringLiteral("Cod_Reduz"), row.code);
        // Only account rows get the branch.
        if (row.code != 0)
            workTable.setValue(QStringLiteral("Filial"), branch);
        for (int column = 0; column < monthColumns; ++column) {
            workTable.setValue(monthField("Mov_Deb", column), row.months[column].debits.toDouble());
            workTable.setValue(monthField("Mov_Cre", column), row.months[column].credits.toDouble());
        }
        const DebitCredit accumulated = row.accumulated();
        workTable.setValue(QStringLiteral("Acu_Deb"), accumulated.debits.toDouble());
        workTable.setValue(QStringLiteral("Acu_Cre"), accumulated.credits.toDouble());
        workTable.post();
    }
    unit.commit();
}

// Reads the code, name and monthly fields only; accumulated() recomputes the accumulated balance
// from the months instead of reading the stored Acu fields.
TwelveMonthRow readTwelveMonthRow(const db::Table& workTable)
{
    TwelveMonthRow row;
    row.code = workTable.asInteger(QStringLiteral("Cod_Reduz"));
    row.name = workTable.asString(QStringLiteral("Nome"));
    for (int column = 0; column < monthColumns; ++column)
        row.months[column] = {stored(workTable, monthField("Mov_Deb", column)),
                              stored(workTable, monthField("Mov_Cre", column))};
    return row;
}

}  // namespace books
