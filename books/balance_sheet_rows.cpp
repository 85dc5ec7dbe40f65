/*
 * Builds the balance sheet work table. It reads the branch's accounts in classification order and
 * keeps those inside the typed range. Unless zero accounts are asked for, it also drops accounts
 * whose debits and credits net to zero. Each kept account goes into an ordered map under its
 * concatenated code, together with one row for each of its group-level prefixes. Group rows take
 * their name from the level texts when first created and add up the debit and credit totals of
 * every account below them. The map is then written to the work table in one transaction.
 * balanceSheetDepth turns a row key's trimmed length back into its level.
 */
#include "books/balance_sheet_rows.h"

#include "books/trial_balance_figures.h"
#include "books/trial_balance_levels.h"
#include "common/ui_port.h"
#include "database/database.h"
#include "database/query.h"
#include "database/table.h"
#include "session/session_context.h"

#include <QMap>

#include <array>

namespace books {

namespace {

constexpr int progressEvery = 100;
// Cumulative key lengths of the group levels, used by balanceSheetDepth: a trimmed key of length 5
// gives level 2, one of length 12 gives level 5 (12 > 11 and 12 <= 15), and anything longer than
// 33 gives groupLevels + 1.
constexpr std::array<int, groupLevels> groupCodeLengths{2, 5, 8, 11, 15, 21, 27, 33};

struct SheetRow {
    qint64 code = 0;
    QString name;
    QString inSheet;  // SaiBalanco
    QString auxiliary;
    DebitCredit totals;
};

// QMap iterates in key order, so rows go in sorted by key, and a group prefix sorts ahead of every
// longer key that starts with it. All inserts are committed together at the end.
void writeRows(db::Table& table, const QMap<QString, SheetRow>& rows)
{
    db::Transaction unit(table.database(), db::Durability::WorkTable);
    for (auto it = rows.cbegin(); it != rows.cend(); ++it) {
        const SheetRow& row = it.value();
        table.insert();
        table.setValue(QStringLiteral("Classifica"), it.key());
        table.setValue(QStringLiteral("Cod_Reduz"), row.code);
        table.setValue(QStringLiteral("Nome"), row.name);
        table.setValue(QStringLiteral("SaiBalanco"), row.inSheet);
        table.setValue(QStringLiteral("ClassAuxiliar"), row.auxiliary);
        table.setValue(QStringLiteral("Sld_AtuD"), row.totals.debits.toDouble());
        table.setValue(QStringLiteral("Sld_AtuC"), row.totals.credits.toDouble());
        table.post();
    }
    unit.commit();
}

// The query is ordered by the level fields so that the loop in buildBalanceSheetRows can stop at
// the first classification past the upper bound of the range.
QString orderedAccounts()
{
    QStringList levels;
    for (int level = 1; level <= classificationFields; ++level)
        levels << levelField(level);
    return QStringLiteral("Select Cod_Reduz, Nome, SaiBalanco, Classif_Aux, %1 from Contas where Filial = :Filial "
                          "order by %1")
        .arg(levels.join(QStringLiteral(", ")));
}

}  // namespace

void buildBalanceSheetRows(session::SessionContext& session, Ui& ui, db::Table& workTable,
                           const BalanceSheetParameters& p, const QString& month)
{
    db::Database& database = *session.company;
    const QHash<qint64, DebitCredit> totals =
        balanceTotals(database, FiguresFilter{session.branchCode, p.business, p.dollar}, month);
    const LevelTexts levels(database, session.branchCode);
    const QString from = typedClassification(p.classificationFrom);
    const QString to = typedClassification(p.classificationTo);

    QMap<QString, SheetRow> rows;
    db::Query accounts(database, orderedAccounts());
    accounts.bind(QStringLiteral("Filial"), session.branchCode);
    int read = 0;
    for (accounts.open(); !accounts.eof(); accounts.next()) {
        std::array<QString, classificationFields> codes;
        for (int level = 1; level <= classificationFields; ++level)
            codes[level - 1] = accounts.asString(levelField(level));
        QString classification;
        for (const QString& code : codes)
            classification += code;
        // The read counter also counts accounts that are filtered out, so progress shows every 100
        // rows read, whether kept or not.
        if (++read % progressEvery == 0)
            ui.progress(QStringLiteral("Conta: %1   Contas lidas: %2").arg(classification).arg(read));
        if (classification < from)
            continue;
        // A break rather than a continue: the query order means no later account can be back
        // inside the range.
        if (classification > to)
            break;

        const qint64 code = accounts.asInteger(QStringLiteral("Cod_Reduz"));
        // An account with no figures for the month gets a default DebitCredit, which is zero, so
        // it is dropped unless zeroAccounts is set.
        const DebitCredit figures = totals.value(code);
        if (!p.zeroAccounts && (figures.debits - figures.credits).isZero())
            continue;
        SheetRow& account = rows[classification];
        account.code = code;
        account.name = accounts.asString(QStringLiteral("Nome"));
        account.inSheet = accounts.asString(QStringLiteral("SaiBalanco"));
        account.auxiliary = accounts.asString(QStringLiteral("Classif_Aux"));
        account.totals = figures;

        // Each level appends its own code to the prefix, so level n's group key is the first n
        // codes joined. The account's figures are added to every one of these group rows.
        QString prefix;
        for (int level = 1; level <= groupLevels; ++level) {
            prefix += codes[level - 1];
            // Checked before operator[], because operator[] inserts an empty row. The name and
            // auxiliary are looked up only for a group that is new, while its totals keep adding
            // up across all the accounts under it.
            const bool added = !rows.contains(prefix);
            SheetRow& group = rows[prefix];
            if (added) {
                const LevelText text = levels.text(level, codes[level - 1]);
                group.name = text.description;
                group.auxiliary = text.auxiliary;
            }
            group.totals += figures;
        }
    }
    ui.progress(QStringLiteral("Contas lidas: %1").arg(read));
    writeRows(workTable, rows);
}

// The key is trimmed before its length is measured, so trailing blanks in the stored code do not
// push a group down to a deeper level.
int balanceSheetDepth(const QString& classification)
{
    const qsizetype length = classification.trimmed().size();
    for (int level = 1; level <= groupLevels; ++level) {
        if (length <= groupCodeLengths[level - 1])
            return level;
    }
    return groupLevels + 1;
}

}  // namespace books
