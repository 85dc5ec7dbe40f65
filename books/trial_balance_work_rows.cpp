/*
 * Builds the work rows that trial balance models 2 and 3 print, and reads their figures back.
 * buildWorkRows walks the branch's accounts and drops those outside the classification range or
 * the assets-and-liabilities option. It gathers each account row and its level group rows in a
 * QMap keyed by classification text, adding kept figures to every group above the account.
 * writeRows then posts the map in key order inside one transaction. WorkRowFigures and
 * isFirstLevelRow read the stored rows back for printing.
 */
#include "books/trial_balance_work_rows.h"

#include "books/trial_balance_levels.h"
#include "common/ui_port.h"
#include "database/database.h"
#include "database/query.h"
#include "database/table.h"
#include "session/session_context.h"

#include <QMap>

namespace books {

namespace {

// Counted on every account read, before the range filters drop any.
constexpr int progressEvery = 100;

struct WorkRow {
    qint64 code = 0;
    QString name;
    QString balancete;
    QString auxiliary;
    DebitCredit before;
    DebitCredit moved;
};

// The blanks in front of a level's description.
QString levelIndent(int level)
{
    // Level 1 gets no blanks, level 4 three, and deeper levels stop at four.
    return QString(level <= 4 ? level - 1 : 4, QLatin1Char(' '));
}

// Rows go in QMap key order. The current balance fields are stored as 0; WorkRowFigures::current
// derives the end balance from the before and moved fields.
void writeRows(db::Table& table, const QMap<QString, WorkRow>& rows)
{
    db::Transaction unit(table.database(), db::Durability::WorkTable);
    for (auto it = rows.cbegin(); it != rows.cend(); ++it) {
        const WorkRow& row = it.value();
        table.insert();
        table.setValue(QStringLiteral("Classifica"), it.key());
        table.setValue(QStringLiteral("Cod_Reduz"), row.code);
        table.setValue(QStringLiteral("Nome"), row.name);
        table.setValue(QStringLiteral("Balancete"), row.balancete);
        table.setValue(QStringLiteral("ClassAuxiliar"), row.auxiliary);
        table.setValue(QStringLiteral("Sld_AntD"), row.before.debits.toDouble());
        table.setValue(QStringLiteral("Sld_AntC"), row.before.credits.toDouble());
        table.setValue(QStringLiteral("Mov_Debito"), row.moved.debits.toDouble());
        table.setValue(QStringLiteral("Mov_Credit"), row.moved.credits.toDouble());
        table.setValue(QStringLiteral("Sld_AtuD"), 0.0);
        table.setValue(QStringLiteral("Sld_AtuC"), 0.0);
        table.post();
    }
    unit.commit();
}

Money storedMoney(const db::Table& row, const QString& field)
{
    return Money::fromDouble(row.asDouble(field));
}

}  // namespace

DebitCredit buildWorkRows(session::SessionContext& session, Ui& ui, db::Table& workTable,
                          const WorkTrialBalanceParameters& p, const TrialBalancePeriod& period, WorkRowKey key)
{
    db::Database& database = *session.company;
    const FiguresFilter filter{session.branchCode, p.business, p.dollar};
    // Read once for the whole branch and looked up by reduced code; a code absent from a hash
    // gives a zero DebitCredit.
    const QHash<qint64, DebitCredit> before = balanceTotals(database, filter, period.before);
    const QHash<qint64, DebitCredit> movements = movementTotals(database, filter, period.first, period.last);
    const LevelTexts levels(database, session.branchCode);
    const QString from = typedClassification(p.classificationFrom);
    const QString to = typedClassification(p.classificationTo);

    QMap<QString, WorkRow> rows;
    DebitCredit result;
    db::Query accounts(database, QStringLiteral("Select * from Contas where Filial = :Filial order by Cod_Reduz"));
    accounts.bind(QStringLiteral("Filial"), session.branchCode);
    int read = 0;
    for (accounts.open(); !accounts.eof(); accounts.next()) {
        QStringList codes;
        for (int level = 1; level <= classificationFields; ++level)
            codes << accounts.asString(levelField(level));
        const QString classification = codes.join(QString());
        if (++read % progressEvery == 0)
            ui.progress(QStringLiteral("Conta: %1   Contas lidas: %2").arg(codes.join(QLatin1Char('.'))).arg(read));
        // A string comparison; an account equal to either end is kept.
        if (classification < from || classification > to)
            continue;
        if (p.onlyAssetsLiabilities && codes[0] != QLatin1String("01") && codes[0] != QLatin1String("02"))
            continue;

        const qint64 code = accounts.asInteger(QStringLiteral("Cod_Reduz"));
        const QString name = accounts.asString(QStringLiteral("Nome"));
        const int keyLevels = p.includeBalanceteN ? 4 : groupLevels;
        // Example with the leading codes joined as P, name "CAIXA" and codes[8] "123": Name gives
        // "PCAIXA 123" and Code gives "P123", so under Name the accounts of a group sort by name.
        const QString rowKey = codes.mid(0, keyLevels).join(QString()) +
                               (key == WorkRowKey::Code ? codes[8] : name + QLatin1Char(' ') + codes[8]);
        // The row is created here, before the zero test, so a skipped account still gets a row
        // with zero figures.
        WorkRow& row = rows[rowKey];
        row.code = code;
        row.name = QStringLiteral("     ") + name;
        row.balancete = accounts.asString(QStringLiteral("Balancete"));
        row.auxiliary = accounts.asString(QStringLiteral("Classif_Aux"));

        QString groupKey;
        std::array<WorkRow*, groupLevels> groups{};
        for (int level = 1; level <= groupLevels; ++level) {
            groupKey += codes[level - 1];
            WorkRow& group = rows[groupKey];
            // A group is named on first sight only. When its level has no description the name
            // stays empty, and the next account under it looks the text up again.
            if (group.name.isEmpty() && group.code == 0) {
                const LevelText text = levels.text(level, codes[level - 1]);
                group.name = text.description.isEmpty() ? QString() : levelIndent(level) + text.description;
                group.auxiliary = text.auxiliary;
            }
            groups[level - 1] = &group;
        }

        const DebitCredit moved = movements.value(code);
        // Summed for every in-range "03" or "04" account, before the zero test and whatever
        // previousBalance says.
        if (codes[0] == QLatin1String("03") || codes[0] == QLatin1String("04"))
            result += moved;
        const DebitCredit previous = p.previousBalance ? before.value(code) : DebitCredit();
        // The test uses the net balance before but both movement sides. A balance of 100 debit and
        // 100 credit with no movement is skipped; 50 moved each way is kept.
        if (!p.zeroAccounts && (previous.debits - previous.credits).isZero() && moved.isZero())
            continue;
        row.before = previous;
        row.moved = moved;
        for (WorkRow* group : groups) {
            group->before += previous;
            group->moved += moved;
        }
    }
    ui.progress(QStringLiteral("Contas lidas: %1").arg(read));
    writeRows(workTable, rows);
    return result;
}

WorkRowFigures WorkRowFigures::of(const db::Table& row)
{
    return {{storedMoney(row, QStringLiteral("Sld_AntD")), storedMoney(row, QStringLiteral("Sld_AntC"))},
            {storedMoney(row, QStringLiteral("Mov_Debito")), storedMoney(row, QStringLiteral("Mov_Credit"))}};
}

// Example: before 300 debit and 100 credit, moved 50 debit and 20 credit give
// MarkedBalance::of(350, 120); without previousBalance they give of(50, 20).
MarkedBalance WorkRowFigures::current(bool previousBalance) const
{
    if (!previousBalance)
        return MarkedBalance::of(moved.debits, moved.credits);
    return MarkedBalance::of(before.debits + moved.debits, before.credits + moved.credits);
}

// Blanks are dropped first, so the key must be exactly a two-character first-level code.
bool isFirstLevelRow(const db::Table& row)
{
    return row.asString(QStringLiteral("Classifica")).remove(QLatin1Char(' ')).size() == 2;
}

}  // namespace books
