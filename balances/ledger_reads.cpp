/*
 * Holds the reads the two ledger inquiries share: the brought-forward totals of a month's Slcon
 * rows, and the account's Loteictb lines, either by date in resumable parts or by the start
 * month's key. Each query is built from lineColumns plus optional business and resume terms, has
 * its braced terms rewritten by withIndexedTerms, and is bound by bindRequest plus its own dates.
 * Amounts come back as integer units from money_units and become Money.
 */
#include "balances/ledger_reads.h"

#include "balances/ledger_inquiry.h"
#include "common/errors.h"
#include "common/month.h"
#include "database/indexed_term.h"
#include "database/query.h"

namespace balances::ledger {

namespace {

// Lines of another business are left out when a business is asked for.
QString businessTerm(const LedgerRequest& request, const QString& alias)
{
    // A line with no CodNegocio counts as business 0; business 0 in the request adds no filter.
    return request.business == 0 ? QString() : QStringLiteral(" and coalesce(%1.CodNegocio, 0) = :Negocio").arg(alias);
}

void bindRequest(db::Query& q, const LedgerRequest& request)
{
    q.bind(QStringLiteral("Filial"), request.branch);
    q.bind(QStringLiteral("Conta"), request.account);
    // Negocio is bound exactly when businessTerm added it; both depend on business being nonzero.
    if (request.business != 0)
        q.bind(QStringLiteral("Negocio"), request.business);
}

// The columns of lineColumns, by position.
QList<Line> readLines(db::Query& q)
{
    q.open();
    QList<Line> lines;
    // Positions follow lineColumns: date, month key, batch, type, history, Autoincremento, D_C
    // nonzero meaning credit, then the amount in units.
    for (; !q.eof(); q.next())
        lines.append(Line{q.value(0).toDate(), q.value(1).toString(), q.value(2).toLongLong(), q.value(3).toLongLong(),
                          q.value(4).toString(), q.value(5).toLongLong(), q.value(6).toLongLong() != 0,
                          Money::fromUnits(q.value(7).toLongLong())});
    return lines;
}

QString lineColumns(const LedgerRequest& request)
{
    // A dollar request reads Vlr_Dolar instead of Vlr_Contab; the text ends with the alias and a
    // blank so callers can append the where clause directly.
    return QStringLiteral("Select i.Dt_Movim, i.Ano_Mes, i.Num_Lote, i.Tipo_Lote, i.Historico, i.Autoincremento, "
                          "coalesce(i.D_C, 0) as D_C, coalesce(money_units(i.%1), 0) as Valor from Loteictb i ")
        .arg(request.dollar ? QStringLiteral("Vlr_Dolar") : QStringLiteral("Vlr_Contab"));
}

}  // namespace

void Totals::add(bool isCredit, Money amount)
{
    (isCredit ? credit : debit) += amount;
}

QString dayAndMonth(const QDate& date)
{
    const auto twoDigits = [](int value) { return QString::number(value).rightJustified(2, QLatin1Char('0')); };
    // For example, 5 March gives "05/03".
    return twoDigits(date.day()) + QLatin1Char('/') + twoDigits(date.month());
}

void requireValidPeriod(const LedgerRequest& request)
{
    // Only validity is checked, not the order of from and to.
    if (!request.from.isValid() || !request.to.isValid())
        throw AppError(QStringLiteral("Data inválida."));
}

Totals broughtForward(db::Database& database, const LedgerRequest& request, const QString& month)
{
    // A dollar request reads the dollar balance columns instead.
    const QString columns = request.dollar ? QStringLiteral("money_units(s.Sld_DebDol), money_units(s.Sld_CreDol)")
                                           : QStringLiteral("money_units(s.Sld_DebVlr), money_units(s.Sld_CreVlr)");
    db::Query q(database, db::withIndexedTerms(database, QStringLiteral("Select %1 from Slcon s where "
                                                                        "{Slcon s.Filial} = :Filial and "
                                                                        "{Slcon s.Ano_Mes} = :Mes and "
                                                                        "{Slcon s.Cod_Reduz} = :Conta")
                                                                 .arg(columns) +
                                                             businessTerm(request, QStringLiteral("s"))));
    bindRequest(q, request);
    q.bind(QStringLiteral("Mes"), month);
    q.open();
    Totals totals;
    // Every matching row is added, across businesses unless one is asked for; with no rows both
    // totals stay zero.
    for (; !q.eof(); q.next()) {
        totals.debit += Money::fromUnits(q.value(0).toLongLong());
        totals.credit += Money::fromUnits(q.value(1).toLongLong());
    }
    return totals;
}

QList<Line> linesByDate(db::Database& database, const LedgerRequest& request, const std::optional<LinePosition>& after,
                        int limit)
{
    // The resume test follows the order by date then Autoincremento, so a part starts after the
    // last line read even when that date has more lines.
    const QString resume = after ? QStringLiteral(" and ({Loteictb i.Dt_Movim} > :Depois or ({Loteictb i.Dt_Movim} "
                                                  "= :Depois and i.Autoincremento > :Ultimo))")
                                 : QString();
    db::Query q(database, db::withIndexedTerms(database, lineColumns(request) +
                                                             QStringLiteral("where {Loteictb i.Filial} = :Filial and "
                                                                            "{Loteictb i.Cod_Reduz} = :Conta and "
                                                                            "{Loteictb i.Dt_Movim} >= :Inicio and "
                                                                            "{Loteictb i.Dt_Movim} <= :Fim") +
                                                             resume + businessTerm(request, QStringLiteral("i")) +
                                                             QStringLiteral(" order by {Loteictb i.Dt_Movim}, "
                                                                            "i.Autoincremento limit %1")
                                                                 .arg(limit)));
    bindRequest(q, request);
    // Reading starts at the first day of the start date's month, so the caller can carry the
    // running balance over lines before the start date.
    q.bind(QStringLiteral("Inicio"), firstDayOfMonthKey(monthKeyOf(request.from)));
    q.bind(QStringLiteral("Fim"), request.to);
    if (after) {
        q.bind(QStringLiteral("Depois"), after->date);
        q.bind(QStringLiteral("Ultimo"), after->id);
    }
    return readLines(q);
}

QList<Line> linesOfStartMonth(db::Database& database, const LedgerRequest& request)
{
    // Lines are chosen by the start month's key and must be dated within the period: with from 10
    // March and to 20 April, only lines keyed to March and dated 10 March to 20 April come back.
    db::Query q(database,
                db::withIndexedTerms(database, lineColumns(request) +
                                                   QStringLiteral("where {Loteictb i.Filial} = :Filial and "
                                                                  "{Loteictb i.Ano_Mes} = :Mes and "
                                                                  "{Loteictb i.Cod_Reduz} = :Conta and "
                                                                  "i.Dt_Movim >= :Inicio and i.Dt_Movim <= :Fim") +
                                                   businessTerm(request, QStringLiteral("i")) +
                                                   QStringLiteral(" order by i.Autoincremento")));
    bindRequest(q, request);
    q.bind(QStringLiteral("Mes"), monthKeyOf(request.from));
    q.bind(QStringLiteral("Inicio"), request.from);
    q.bind(QStringLiteral("Fim"), request.to);
    return readLines(q);
}

}  // namespace balances::ledger
