/*
 * Puts each account's level fields into a fixed form before the register closes. setWhenDifferent
 * writes a field only when it is null or holds another text, and it raises changed when it does.
 * normaliseAccountCode applies this to Nivel9 and to blank levels 1 to 8. normaliseBranchAccounts
 * runs it over every row, each one inside an edit and a post.
 */
#include "chart/account_normalisation.h"

#include "chart/account_code.h"
#include "database/data_services.h"
#include "database/table.h"

namespace chart {

namespace {

void setWhenDifferent(db::Table& contas, const QString& field, const QString& value, bool& changed)
{
    // A null field is always written, so a null Nivel3 becomes "000" and a null Nivel9 for code 42
    // becomes "000042".
    if (!contas.isNull(field) && contas.asString(field) == value)
        return;
    contas.setValue(field, value);
    changed = true;
}

}  // namespace

bool normaliseAccountCode(db::Table& contas)
{
    bool changed = false;
    setWhenDifferent(contas, levelField(9), reducedCodeLevel(contas.asInteger(QStringLiteral("Cod_Reduz"))), changed);
    for (int level = 1; level <= static_cast<int>(accountLevelWidths.size()); ++level) {
        const QString field = levelField(level);
        // Trimmed, so a level of spaces counts as unused; a filled level is never rewritten.
        if (contas.asString(field).trimmed().isEmpty())
            setWhenDifferent(contas, field, unusedLevelCode(level), changed);
    }
    return changed;
}

int normaliseBranchAccounts(db::Table& contas, Ui& ui)
{
    // The reduced code never changes here, so the walk's order does not
    // move under it while levels are rewritten.
    contas.setIndexName(QString());
    int skipped = 0;
    for (contas.first(); !contas.eof(); contas.next()) {
        if (!db::editWithRetry(contas, ui)) {
            ++skipped;
            continue;
        }
        // The result is not used: every row that was locked is posted, whether or not a field
        // changed.
        normaliseAccountCode(contas);
        if (!db::postAndSave(contas, ui)) {
            // The failed row's edit is cancelled, so the loop moves on with that row's stored
            // fields untouched.
            contas.cancel();
            ++skipped;
        }
    }
    return skipped;
}

}  // namespace chart
