/*
 * Finds a branch's accounts whose Nivel9 does not match the reduced code, or that lack one of
 * Nivel5 to Nivel9, and repairs them in Contas. repairAccountCodes reads that list and shows the
 * notice only when something needs repair. It then calls repairListedAccounts, which finds each
 * account by branch and reduced code, edits it with retries and posts it on its own.
 */
#include "session/account_code_repair.h"

#include "common/errors.h"
#include "common/text_format.h"
#include "common/ui_port.h"
#include "database/database.h"
#include "database/engine_error.h"
#include "database/query.h"
#include "database/record_editing.h"
#include "database/table.h"

#include <QList>
#include <QStringList>

namespace session {

namespace {

const QString repairNotice = QStringLiteral("Clique em OK para corrigir as contas") + QChar(10) + QChar(13) +
                             QStringLiteral("Isso pode levar alguns minutos");
const QString accountMissing = QStringLiteral("Conta nao cadastrada");

// The cast compares numerically, so Nivel9 "000042" matches reduced code 42. A null Nivel9 fails
// that comparison, and the null checks catch it.
QString accountsToRepairSql()
{
    return QStringList{
        QStringLiteral("Select Filial, Cod_Reduz"),
        QStringLiteral("From Contas"),
        QStringLiteral("Where Filial = :CodFilial"),
        QStringLiteral("     and (Cod_Reduz <> Cast(Nivel9 as integer) or"),
        QStringLiteral(
            "            (Nivel5 is null  or Nivel6 is null or Nivel7 Is null or Nivel8 is Null or Nivel9 is Null) )"),
    }
        .join(QLatin1Char('\n'));
}

QList<qint64> accountsToRepair(db::Database& company, int branchCode)
{
    db::Query query(company, accountsToRepairSql());
    query.bind(QStringLiteral("CodFilial"), branchCode);
    query.open();
    QList<qint64> codes;
    for (; !query.eof(); query.next())
        codes << query.asInteger(QStringLiteral("Cod_Reduz"));
    query.close();
    return codes;
}

void fillWhenEmpty(db::Table& contas, const QString& field, const QString& value)
{
    if (contas.asString(field).isEmpty())
        contas.setValue(field, value);
}

// When the record cannot be put into edit, the account is left unchanged and the loop moves on.
void repairAccount(db::Table& contas, qint64 code, Ui& ui)
{
    if (!db::editWithRetry(contas, ui))
        return;
    // Pads the code to six digits with leading zeros: code 42 gives "000042".
    const QString sixDigits = textFormat(QStringLiteral("%6.6d"), {code});
    // Example: for code 42, a Nivel8 of "000042" is replaced with "000001". The comparison happens
    // before any field is changed.
    const bool nivel8RepeatsCode = contas.asString(QStringLiteral("Nivel8")) == sixDigits;
    contas.setValue(QStringLiteral("Nivel9"), sixDigits);
    fillWhenEmpty(contas, QStringLiteral("Nivel5"), QStringLiteral("0001"));
    fillWhenEmpty(contas, QStringLiteral("Nivel6"), QStringLiteral("000001"));
    fillWhenEmpty(contas, QStringLiteral("Nivel7"), QStringLiteral("000001"));
    if (nivel8RepeatsCode)
        contas.setValue(QStringLiteral("Nivel8"), QStringLiteral("000001"));
    // Runs after the reset, so a Nivel8 that was just reset is not empty and is left alone.
    fillWhenEmpty(contas, QStringLiteral("Nivel8"), QStringLiteral("000001"));
    // A refused post cancels the edit, so the table is out of edit mode before the next account is
    // sought.
    if (!db::postAndSave(contas, ui))
        contas.cancel();
}

}  // namespace

bool repairAccountCodes(db::Database& company, int branchCode, Ui& ui)
{
    QList<qint64> codes;
    try {
        codes = accountsToRepair(company, branchCode);
    } catch (const std::exception& e) {
        ui.error(failureText(e));
        return false;
    }
    // With nothing to repair, no notice is shown and the result is success.
    if (codes.isEmpty())
        return true;

    ui.info(repairNotice);
    return repairListedAccounts(company, branchCode, codes, ui);
}

bool repairListedAccounts(db::Database& company, int branchCode, const QList<qint64>& reducedCodes, Ui& ui)
{
    try {
        db::Table contas(company, QStringLiteral("Contas"));
        contas.open();
        for (const qint64 code : reducedCodes) {
            // The key is the branch plus the reduced code.
            if (!contas.findKey({branchCode, code})) {
                ui.info(accountMissing);
                continue;
            }
            repairAccount(contas, code, ui);
        }
        contas.close();
    } catch (const db::EngineError& e) {
        ui.error(e.message());
        return false;
    }
    return true;
}

}  // namespace session
