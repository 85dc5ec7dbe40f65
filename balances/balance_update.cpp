/*
 * Runs the balance update over a range of month keys. After confirmation and checks, it stamps the
 * first month's entry lines with that month's key, then rebuilds each month in turn through
 * rebuildMonth and records each month as updated, left or skipped. These tallies live on the
 * object and run does not reset them, so they add up over calls. Under the guarded branch variant,
 * months before the branch's processing month are skipped but still count as success.
 */
#include "balances/balance_update.h"

#include "balances/month_rebuild.h"

#include "common/errors.h"
#include "common/month.h"
#include "common/ui_port.h"
#include "database/database.h"
#include "database/indexed_term.h"
#include "database/query.h"
#include "session/session_context.h"

namespace balances {

namespace {

using Binds = QList<std::pair<QString, QVariant>>;

const QString confirmText = QStringLiteral("Confirma atualização dos saldos ?");
const QString rangeReversed = QStringLiteral("O mês final é anterior ao mês inicial: nada foi atualizado.");

// The branch variant whose earlier months stay as they are before the
// processing date's month.
constexpr int guardedVariant = 1;

// Binds each named pair in order onto the rewritten statement; repairFirstMonth ignores the result
// of exec.
int exec(db::Database& database, const QString& statement, const Binds& binds)
{
    db::Query q(database, db::withIndexedTerms(database, statement));
    for (const auto& [name, value] : binds)
        q.bind(name, value);
    return q.exec();
}

}  // namespace

BalanceUpdate::BalanceUpdate(session::SessionContext& session, Ui& ui) : session_(session), ui_(ui) {}

bool BalanceUpdate::run(const QString& firstMonth, const QString& lastMonth)
{
    if (!ui_.confirm(confirmText))
        return false;
    // Invalid keys return false with no message, unlike a reversed range.
    if (!isValidMonthKey(firstMonth) || !isValidMonthKey(lastMonth))
        return false;
    if (lastMonth < firstMonth) {
        ui_.error(rangeReversed);
        return false;
    }
    try {
        repairFirstMonth(firstMonth);
    } catch (const std::exception& e) {
        ui_.error(failureText(e));
        return false;
    }
    // Six-digit keys compare as strings in calendar order ("202312" < "202401"), so the loop stops
    // after lastMonth.
    for (QString month = firstMonth; month <= lastMonth; month = nextMonth(month)) {
        ui_.progress(QStringLiteral("Período : ") + typedFromMonthKey(month));
        updateMonth(month);
    }
    return monthsLeft_.isEmpty();
}

// Sets the month's key on every branch line dated from firstDayOfMonthKey to lastDayOfMonthKey of
// the month whose key is null or different; lines that already carry it are not rewritten.
void BalanceUpdate::repairFirstMonth(const QString& month)
{
    exec(*session_.company,
         QStringLiteral("Update Loteictb set Ano_Mes = :Mes where {Loteictb Loteictb.Filial} = :Filial and "
                        "{Loteictb Loteictb.Dt_Movim} >= :Inicio and {Loteictb Loteictb.Dt_Movim} <= :Fim and "
                        "(Ano_Mes is null or Ano_Mes <> :Mes)"),
         {{QStringLiteral("Mes"), month},
          {QStringLiteral("Filial"), session_.branchCode},
          {QStringLiteral("Inicio"), firstDayOfMonthKey(month)},
          {QStringLiteral("Fim"), lastDayOfMonthKey(month)}});
}

QString BalanceUpdate::processingMonth() const
{
    db::Query q(*session_.company, QStringLiteral("Select DataProces from Filial where Filial = :Filial"));
    q.bind(QStringLiteral("Filial"), session_.branchCode);
    q.open();
    const QDate date = q.eof() ? QDate() : q.asDate(QStringLiteral("DataProces"));
    return date.isValid() ? monthKeyOf(date) : QString();
}

bool BalanceUpdate::updateMonth(const QString& month)
{
    // A missing or invalid processing date gives an empty key, which skips nothing.
    if (session_.branchVariant == guardedVariant) {
        const QString processing = processingMonth();
        if (!processing.isEmpty() && month < processing) {
            monthsSkipped_ << month;
            return true;
        }
    }
    if (!rebuildMonth(*session_.company, session_.branchCode, month, CarriedTotals::truncatedToCents, ui_)) {
        monthsLeft_ << month;
        return false;
    }
    ++monthsUpdated_;
    return true;
}

}  // namespace balances
