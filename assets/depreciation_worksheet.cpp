/*
 * Builds a month's depreciation worksheet from the branch's asset accounts. It takes their Slcon
 * totals for the month and the month before, and sums each asset's movement into rows keyed by
 * branch, level-4 code, level-5 code and cost centre. Those rows are written to Tmp031 and read
 * back joined to their descriptions. build drives the whole path: MonthFigures supplies the
 * totals, a WorkTableLease holds Tmp031 from emptying to reading, and the progress observer hears
 * of each asset as it is summed. Worksheet::totals and worksheetTitle serve the printed layout.
 */
#include "assets/depreciation_worksheet.h"

#include "assets/asset_figures.h"

#include "common/errors.h"
#include "common/month.h"
#include "database/database.h"
#include "database/indexed_term.h"
#include "database/query.h"
#include "database/table.h"
#include "reporting/work_table_lease.h"
#include "session/session_context.h"

#include <QLocale>
#include <QMap>
#include <QSet>

#include <tuple>

namespace assets {

namespace {

using RowKey = std::tuple<int, QString, QString, QString>;

// One asset account: its branch, its reduced code, its accumulated-depreciation account (ContraP),
// and the codes its worksheet row is keyed by.
struct WorksheetAsset {
    int branch = 0;
    qint64 code = 0;
    qint64 accumulated = 0;
    QString level4;
    QString level5;
    QString costCentre;
};

// Only accounts with a positive VidaUtil under level-1 code "01" are read. withIndexedTerms
// rewrites the braced terms against the Contas index, so the rows come in reduced-code order.
QList<WorksheetAsset> worksheetAssets(db::Database& database, int branch)
{
    // In code order straight from the key's index.
    db::Query q(database,
                db::withIndexedTerms(
                    database, QStringLiteral("Select c.Filial, c.Cod_Reduz, c.ContraP, c.Nivel4, c.Nivel5, "
                                             "c.Cod_CCusto from Contas c where {Contas c.Filial} = :Filial and "
                                             "c.VidaUtil > 0 and c.Nivel1 = :Nivel1 order by {Contas c.Cod_Reduz}")));
    q.bind(QStringLiteral("Filial"), branch);
    q.bind(QStringLiteral("Nivel1"), QStringLiteral("01"));
    QList<WorksheetAsset> assets;
    // build relies on this reduced-code order, so that a shared ContraP is counted on the asset
    // with the lowest code.
    for (q.open(); !q.eof(); q.next()) {
        WorksheetAsset a;
        a.branch = static_cast<int>(q.asInteger(QStringLiteral("Filial")));
        a.code = q.asInteger(QStringLiteral("Cod_Reduz"));
        a.accumulated = q.asInteger(QStringLiteral("ContraP"));
        a.level4 = q.asString(QStringLiteral("Nivel4"));
        a.level5 = q.asString(QStringLiteral("Nivel5"));
        a.costCentre = q.asString(QStringLiteral("Cod_CCusto"));
        assets.append(a);
    }
    return assets;
}

// Every row is posted inside one transaction, and commit runs only after the last row.
void writeRows(db::Database& database, db::Table& tmp031, const QMap<RowKey, WorksheetRow>& rows)
{
    // The rows are built again at every run: no need to wait for the disk.
    db::Transaction unit(database, db::Durability::WorkTable);
    // A QMap iterates in key order, so rows are inserted in (branch, level 4, level 5, cost
    // centre) order.
    for (const WorksheetRow& row : rows) {
        tmp031.insert();
        tmp031.setValue(QStringLiteral("Filial"), row.branch);
        tmp031.setValue(QStringLiteral("Nivel4"), row.level4);
        tmp031.setValue(QStringLiteral("Nivel5"), row.level5);
        tmp031.setValue(QStringLiteral("CCusto"), row.costCentre);
        // The amounts are stored as doubles; readRows turns them back into Money with
        // Money::fromDouble.
        tmp031.setValue(QStringLiteral("SaldoAnt"), row.broughtForward.toDouble());
        tmp031.setValue(QStringLiteral("Aquisicao"), row.acquisitions.toDouble());
        tmp031.setValue(QStringLiteral("Baixa"), row.disposals.toDouble());
        tmp031.setValue(QStringLiteral("Depreciacao"), row.depreciation.toDouble());
        tmp031.post();
    }
    unit.commit();
}

// Tmp031 in key order with the descriptions of its codes.
QList<WorksheetRow> readRows(db::Database& database)
{
    // The left joins keep a Tmp031 row whose codes have no description row in Conniv4, Conniv5 or
    // Centcust.
    db::Query q(database,
                QStringLiteral("Select T.Filial, T.Nivel4, T.Nivel5, T.CCusto, T.SaldoAnt, T.Aquisicao, T.Baixa, "
                               "T.Depreciacao, N4.Descric4, N5.Descric5, N5.N5Deprec, C.Desc_Custo from Tmp031 T "
                               "left join Conniv4 N4 on N4.Filial = T.Filial and N4.Nivel4 = T.Nivel4 "
                               "left join Conniv5 N5 on N5.Filial = T.Filial and N5.Nivel5 = T.Nivel5 "
                               "left join Centcust C on C.Filial = T.Filial and C.Cod_CCusto = T.CCusto "
                               "order by T.Filial, T.Nivel4, T.Nivel5, T.CCusto"));
    QList<WorksheetRow> rows;
    for (q.open(); !q.eof(); q.next()) {
        WorksheetRow row;
        row.branch = static_cast<int>(q.asInteger(QStringLiteral("Filial")));
        row.level4 = q.asString(QStringLiteral("Nivel4"));
        row.level5 = q.asString(QStringLiteral("Nivel5"));
        row.costCentre = q.asString(QStringLiteral("CCusto"));
        row.broughtForward = Money::fromDouble(q.asDouble(QStringLiteral("SaldoAnt")));
        row.acquisitions = Money::fromDouble(q.asDouble(QStringLiteral("Aquisicao")));
        row.disposals = Money::fromDouble(q.asDouble(QStringLiteral("Baixa")));
        row.depreciation = Money::fromDouble(q.asDouble(QStringLiteral("Depreciacao")));
        row.level4Name = q.asString(QStringLiteral("Descric4"));
        row.level5Name = q.asString(QStringLiteral("Descric5"));
        row.depreciationCode = q.asString(QStringLiteral("N5Deprec"));
        row.costCentreName = q.asString(QStringLiteral("Desc_Custo"));
        rows.append(row);
    }
    return rows;
}

// Letters a to z in capitals; every other character as it is.
QString asciiCapitals(const QString& text)
{
    // Only the ASCII letters change, so accented letters keep their case: "março" becomes "MARçO".
    QString result = text;
    for (QChar& c : result) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    }
    return result;
}

}  // namespace

// The totals row has empty keys and names; only the four amounts are summed, so closing() of the
// sum equals the sum of the rows' closings.
WorksheetRow Worksheet::totals() const
{
    WorksheetRow sum;
    for (const WorksheetRow& row : rows) {
        sum.broughtForward += row.broughtForward;
        sum.acquisitions += row.acquisitions;
        sum.disposals += row.disposals;
        sum.depreciation += row.depreciation;
    }
    return sum;
}

// The year is the key's first four characters. For a key of month 3 in 2024, the title is
// "PLANILHA DE LANÇAMENTOS DA DEPRECIAÇÃO - MARçO DE 2024".
QString worksheetTitle(const QString& monthKey)
{
    const QLocale portuguese(QLocale::Portuguese, QLocale::Brazil);
    return QStringLiteral("PLANILHA DE LANÇAMENTOS DA DEPRECIAÇÃO - ") +
           asciiCapitals(portuguese.standaloneMonthName(monthOfMonthKey(monthKey), QLocale::LongFormat)) +
           QStringLiteral(" DE ") + monthKey.left(4);
}

DepreciationWorksheet::DepreciationWorksheet(session::SessionContext& session) : session_(session) {}

Worksheet DepreciationWorksheet::build(const QString& typedMonth)
{
    // The month is checked before anything is read; the error quotes the text as typed, untrimmed.
    const auto month = monthKeyFromTyped(typedMonth.trimmed());
    if (!month)
        throw AppError(QStringLiteral("Mês/Ano inválido: \"%1\" (use MM/AAAA).").arg(typedMonth));
    const QString previous = previousMonth(*month);
    db::Database& database = *session_.company;
    const int branch = session_.branchCode;

    const QList<WorksheetAsset> assets = worksheetAssets(database, branch);
    // Each movement below is the difference between the totals for M (now) and those for the month
    // before (before).
    const MonthFigures before(database, branch, previous);
    const MonthFigures now(database, branch, *month);
    const int total = static_cast<int>(assets.size());
    // The observer hears (0, total, 0) before the first asset, even when there are no assets.
    if (observer_)
        observer_(0, total, 0);
    QMap<RowKey, WorksheetRow> rows;
    QSet<qint64> accumulatedCounted;
    int position = 0;
    for (const WorksheetAsset& a : assets) {
        // operator[] creates a zero row the first time a key is used, so assets that share all
        // four codes add into one row.
        WorksheetRow& row = rows[{a.branch, a.level4, a.level5, a.costCentre}];
        row.branch = a.branch;
        row.level4 = a.level4;
        row.level5 = a.level5;
        row.costCentre = a.costCentre;
        row.broughtForward += before.debit(a.code) - before.credit(a.code);
        row.acquisitions += now.debit(a.code) - before.debit(a.code);
        row.disposals += now.credit(a.code) - before.credit(a.code);
        // An accumulated-depreciation account several assets share counts
        // once, in the row of the first of them.
        const qint64 k = a.accumulated;
        // Suppose assets 10 and 11 both have ContraP 500: asset 10's row gets account 500's
        // figures, and asset 11 adds none. A ContraP of 0 is handled like any other code.
        if (!accumulatedCounted.contains(k)) {
            accumulatedCounted.insert(k);
            row.broughtForward += before.debit(k) - before.credit(k);
            row.depreciation += now.credit(k) - before.credit(k);
            // The accumulated account's debits of the month reduce the disposals.
            row.disposals -= now.debit(k) - before.debit(k);
        }
        if (observer_)
            observer_(++position, total, a.code);
    }

    // The lease stays alive until build returns, so it covers emptying the table, writing the rows
    // and the readRows call in the return.
    reporting::WorkTableLease work(database, QStringLiteral("Tmp031"));
    work.empty();
    writeRows(database, work.table(), rows);
    // The rows are read back from Tmp031, not taken from the map, so that they carry their
    // descriptions and the query's order.
    return {worksheetTitle(*month), readRows(database)};
}

}  // namespace assets
