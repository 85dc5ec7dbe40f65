/*
 * Writes the month's depreciation batch. run checks the launch date and the batch type, and
 * assetAccounts reads every asset with its counterpart chain and month balance.
 * monthlyDepreciation gives each amount, and the reading loop skips assets with a message where
 * needed. Then a single transaction removes the earlier run of that type and month, writes the
 * header, writes an expense debit and an accumulated credit for each asset, stores the totals and
 * commits. Any failure is shown with notWritten and run returns false.
 */
#include "assets/monthly_depreciation.h"

#include "assets/depreciation_amount.h"

#include "common/dates.h"
#include "common/errors.h"
#include "common/month.h"
#include "common/ui_port.h"
#include "database/bulk_insert.h"
#include "database/database.h"
#include "database/indexed_term.h"
#include "database/query.h"
#include "entries/batch_writer.h"
#include "session/session_context.h"

#include <QList>

namespace assets {

namespace {

// Appended to every error so the user knows the batch was not stored.
const QString notWritten = QStringLiteral(" A depreciação não foi gravada.");
// The origin tag of the batches this module generates.
const QString generatedOrigin = QStringLiteral("C");
// The CodNegocio written on every generated line.
constexpr qint64 depreciationBusiness = 1;

struct AssetAccount {
    qint64 code = 0;
    QString acquisitionMonth;  // empty without a date
    QString endMonth;
    Money annualRate;
    int usefulLife = 0;
    qint64 accumulated = 0;  // ContraP
    // False when ContraP names no registered account; the account is then skipped with a warning.
    bool accumulatedFound = false;
    qint64 expense = 0;  // ContraP of the accumulated-depreciation account
    // Comes from the join on the expense code, so a ContraP pointing to an unregistered account is
    // told apart from one that exists.
    bool expenseFound = false;
    // Debits minus credits of every Slcon row of the month; 0 when the asset has none.
    Money balance;  // Slcon at the end of the month, every business
};

struct DepreciationPair {
    qint64 expense = 0;
    qint64 accumulated = 0;
    Money amount;
};

// Every asset account of the branch in code order with its counterpart
// chain and its balance at the end of the month, in one statement: the
// chain and the balance rows are found through their keys.
QList<AssetAccount> assetAccounts(db::Database& database, int branch, const QString& month)
{
    // The GROUP BY collapses the several Slcon rows of an asset into one balance. The coalesce
    // turns an asset without rows into 0 instead of null.
    db::Query q(
        database,
        db::withIndexedTerms(
            database,
            QStringLiteral("Select c.Cod_Reduz, c.Data_Aquis, c.AnoMesFimDepr, c.PercDeprAno, c.VidaUtil, c.ContraP, "
                           "a.Cod_Reduz as Acumulada, a.ContraP as Despesa, e.Cod_Reduz as DespesaCadastrada, "
                           "coalesce(sum(money_units(s.Sld_DebVlr)), 0) - coalesce(sum(money_units(s.Sld_CreVlr)), 0) "
                           "as Saldo from Contas c "
                           "left join Contas a on {Contas a.Filial} = {Contas c.Filial} and "
                           "{Contas a.Cod_Reduz} = {Contas c.ContraP} "
                           "left join Contas e on {Contas e.Filial} = {Contas c.Filial} and "
                           "{Contas e.Cod_Reduz} = {Contas a.ContraP} "
                           "left join Slcon s on {Slcon s.Filial} = {Contas c.Filial} and {Slcon s.Ano_Mes} = :Mes and "
                           "{Slcon s.Cod_Reduz} = {Contas c.Cod_Reduz} "
                           "where {Contas c.Filial} = :Filial and c.VidaUtil > 0 "
                           "group by c.Cod_Reduz, c.Data_Aquis, c.AnoMesFimDepr, c.PercDeprAno, c.VidaUtil, c.ContraP, "
                           "a.Cod_Reduz, a.ContraP, e.Cod_Reduz order by c.Cod_Reduz")));
    q.bind(QStringLiteral("Filial"), branch);
    q.bind(QStringLiteral("Mes"), month);
    QList<AssetAccount> accounts;
    for (q.open(); !q.eof(); q.next()) {
        AssetAccount a;
        a.code = q.asInteger(QStringLiteral("Cod_Reduz"));
        const QDate acquired = q.asDate(QStringLiteral("Data_Aquis"));
        // An empty month compares below any period, so an asset without an acquisition date is
        // never skipped for starting too late.
        a.acquisitionMonth = acquired.isValid() ? monthKeyOf(acquired) : QString();
        a.endMonth = q.asString(QStringLiteral("AnoMesFimDepr")).trimmed();
        a.annualRate = Money::fromDouble(q.asDouble(QStringLiteral("PercDeprAno")));
        a.usefulLife = static_cast<int>(q.asInteger(QStringLiteral("VidaUtil")));
        a.accumulated = q.asInteger(QStringLiteral("ContraP"));
        a.accumulatedFound = !q.isNull(QStringLiteral("Acumulada"));
        a.expense = q.asInteger(QStringLiteral("Despesa"));
        a.expenseFound = !q.isNull(QStringLiteral("DespesaCadastrada"));
        a.balance = Money::fromUnits(q.value(QStringLiteral("Saldo")).toLongLong());
        accounts.append(a);
    }
    return accounts;
}

// " 12 " gives 12. Text that is not a number, or a number outside 0 to 32767, gives nullopt.
std::optional<int> batchTypeOf(const QString& typed)
{
    bool ok = false;
    const int type = typed.trimmed().toInt(&ok);
    if (!ok || type < 0 || type > 32767)
        return std::nullopt;
    return type;
}

// Deletes the lines of the type in the month and then the type's headers
// dated in the month that no longer have a line.
void deleteEarlierRun(db::Database& database, int branch, int type, const QString& month)
{
    // Removes every line of this type in the month, whatever its batch number.
    db::Query lines(database, db::withIndexedTerms(database, QStringLiteral("Delete from Loteictb where "
                                                                            "{Loteictb Loteictb.Filial} = :Filial and "
                                                                            "{Loteictb Loteictb.Ano_Mes} = :Mes and "
                                                                            "Tipo_Lote = :Tipo")));
    lines.bind(QStringLiteral("Filial"), branch);
    lines.bind(QStringLiteral("Tipo"), type);
    lines.bind(QStringLiteral("Mes"), month);
    lines.exec();
    // Runs after the lines are deleted, so the not-exists test finds them gone. Headers of this
    // type dated in the month that still hold lines stay in place.
    db::Query headers(
        database,
        db::withIndexedTerms(
            database, QStringLiteral("Delete from Lotectb where {Lotectb Lotectb.Dt_Movim} >= :Inicio and "
                                     "{Lotectb Lotectb.Dt_Movim} <= :Fim and Filial = :Filial and Tipo_Lote = :Tipo "
                                     "and not exists (Select 1 from Loteictb i where "
                                     "{Loteictb i.Filial} = {Lotectb Lotectb.Filial} and "
                                     "{Loteictb i.Num_Lote} = {Lotectb Lotectb.Num_Lote} and "
                                     "{Loteictb i.Tipo_Lote} = {Lotectb Lotectb.Tipo_Lote})")));
    headers.bind(QStringLiteral("Filial"), branch);
    headers.bind(QStringLiteral("Tipo"), type);
    headers.bind(QStringLiteral("Inicio"), firstDayOfMonthKey(month));
    headers.bind(QStringLiteral("Fim"), lastDayOfMonthKey(month));
    headers.exec();
}

}  // namespace

// 15/12/2009 gives 15 * 1000000 + 12 * 10000 + 2009 = 15122009. Runs on the same launch date get
// the same number.
qint64 depreciationBatchNumber(const QDate& launchDate)
{
    return launchDate.day() * 1000000LL + launchDate.month() * 10000LL + launchDate.year();
}

QString depreciationHistory(const QDate& launchDate)
{
    // Takes seven characters from position 3 of the formatted date; for "15/12/2009" that is
    // "12/2009".
    return QStringLiteral("Depreciacao ") + formatDate(launchDate).mid(3, 7);
}

MonthlyDepreciation::MonthlyDepreciation(session::SessionContext& session, Ui& ui) : session_(session), ui_(ui) {}

bool MonthlyDepreciation::run(const DepreciationFields& fields)
{
    // Cleared first, so a failed run reports nothing from an earlier one.
    outcome_ = {};
    const auto date = parseDate(fields.launchDate.trimmed());
    if (!date) {
        ui_.error(QStringLiteral("Data de lançamento inválida: \"%1\" (use dd/mm/aaaa).").arg(fields.launchDate) +
                  notWritten);
        return false;
    }
    if (date->year() < firstDepreciationYear) {
        ui_.error(QStringLiteral("A data de lançamento deve ser de %1 em diante.").arg(firstDepreciationYear) +
                  notWritten);
        return false;
    }
    const auto type = batchTypeOf(fields.batchType);
    if (!type) {
        ui_.error(QStringLiteral("Tipo de lote inválido: \"%1\" (um número de 0 a 32767).").arg(fields.batchType) +
                  notWritten);
        return false;
    }
    db::Database& database = *session_.company;
    const int branch = session_.branchCode;
    const QString period = monthKeyOf(*date);
    // Set before writing, so the outcome names the batch even when the write fails.
    outcome_.batch = {branch, depreciationBatchNumber(*date), *type};

    try {
        // Reading: the figures of every asset, each asset's messages shown.
        const QList<AssetAccount> accounts = assetAccounts(database, branch, period);
        outcome_.assetAccounts = static_cast<int>(accounts.size());
        // The observer gets 0 first, then 1 to the total, one call per account including those
        // skipped.
        if (observer_)
            observer_(0, static_cast<int>(accounts.size()));
        QList<DepreciationPair> pairs;
        int position = 0;
        for (const AssetAccount& asset : accounts) {
            if (observer_)
                observer_(++position, static_cast<int>(accounts.size()));
            // Month keys are compared as "YYYYMM" text. Example: acquired 201001 is after period
            // 200912, so it is skipped; an empty endMonth is below every period, so that asset is
            // skipped too.
            if (asset.acquisitionMonth > period || asset.endMonth < period)
                continue;
            const Money balance = asset.balance;
            if (balance.isZero())
                continue;
            // The last argument flags the end month of the asset's depreciation.
            const Money amount =
                monthlyDepreciation(balance, asset.annualRate, asset.usefulLife, period == asset.endMonth);
            if (amount.isZero()) {
                ui_.info(QStringLiteral("Valor da depreciação zerado na conta: %1").arg(asset.code));
                continue;
            }
            // The accumulated account is checked before the expense account, so an asset missing
            // both gets only the first warning.
            if (asset.accumulated == 0 || !asset.accumulatedFound) {
                ui_.warning(QStringLiteral("A conta de depreciação acumulada (%1) da conta %2 não está cadastrada: "
                                           "a conta não foi depreciada.")
                                .arg(asset.accumulated)
                                .arg(asset.code));
                continue;
            }
            const qint64 expense = asset.expense;
            if (expense == 0 || !asset.expenseFound) {
                ui_.warning(QStringLiteral("A conta de despesa de depreciação (%1) da conta %2 não está cadastrada: "
                                           "a conta não foi depreciada.")
                                .arg(expense)
                                .arg(asset.code));
                continue;
            }
            // Amounts are gathered first, so every message is shown before the transaction opens.
            pairs.append({expense, asset.accumulated, amount});
        }

        // Writing: the earlier run's batch replaced by this one, whole.
        ui_.progress(QStringLiteral("Gravando o lote %1").arg(outcome_.batch.number));
        // The delete, header, lines and totals are committed together, and only after the totals
        // are stored.
        db::Transaction unit(database);
        deleteEarlierRun(database, branch, *type, period);
        entries::BatchWriter writer(database, *date);
        writer.ensureHeader(outcome_.batch, *date, generatedOrigin);
        // The lines go in through one prepared statement: a row-by-row
        // insert of the table cursor costs a hundred times the read of the
        // balances on a large chart.
        db::BulkInsert lines(database, QStringLiteral("Loteictb"),
                             {QStringLiteral("Filial"), QStringLiteral("Num_Lote"), QStringLiteral("Tipo_Lote"),
                              QStringLiteral("Historico"), QStringLiteral("Vlr_Contab"), QStringLiteral("Ano_Mes"),
                              QStringLiteral("Dt_Movim"), QStringLiteral("Dt_Lancam"), QStringLiteral("D_C"),
                              QStringLiteral("Cod_Reduz"), QStringLiteral("CodNegocio")});
        // Converted once and reused for every row.
        const QByteArray history = depreciationHistory(*date).toUtf8();
        const QByteArray month = period.toUtf8();
        // Values are given in the column order of the list above, and insertRow ends the row.
        // Dt_Movim and Dt_Lancam both take the launch date.
        const auto appendLine = [&](qint64 account, entries::Side side, Money amount) {
            lines.integer(branch);
            lines.integer(outcome_.batch.number);
            lines.integer(*type);
            lines.text(history);
            lines.real(amount.toDouble());
            lines.text(month);
            lines.date(*date);
            lines.date(*date);
            lines.integer(static_cast<int>(side));
            lines.integer(account);
            lines.integer(depreciationBusiness);
            lines.insertRow();
        };
        // Each pair adds its amount to both sides, so the batch balances: three assets give six
        // lines, each total being the sum of their amounts.
        entries::BatchTotals totals;
        for (const DepreciationPair& pair : pairs) {
            appendLine(pair.expense, entries::Side::Debit, pair.amount);
            appendLine(pair.accumulated, entries::Side::Credit, pair.amount);
            totals.debit += pair.amount;
            totals.credit += pair.amount;
            totals.lineCount += 2;
        }
        // Returns before the commit, so nothing is committed.
        if (!writer.storeTotals(outcome_.batch, totals, ui_)) {
            ui_.error(QStringLiteral("O lote %1 não pôde ser totalizado.").arg(outcome_.batch.number) + notWritten);
            return false;
        }
        unit.commit();
        outcome_.written = true;
        outcome_.depreciated = static_cast<int>(pairs.size());
        outcome_.totals = totals;
        return true;
    } catch (const std::exception& e) {
        ui_.error(failureText(e) + notWritten);
        return false;
    }
}

}  // namespace assets
