/*
 * Turns rows of the Loteictb table into StoredLine values. One template reads every field through
 * the asInteger, asDouble, asDate, asString and value accessors that Table and Query share, and
 * the two public functions only choose the source type. batchLines runs a parameterised select for
 * one batch key, opens the cursor, and reads each row until eof.
 */
#include "entries/stored_line.h"

#include "database/query.h"
#include "database/table.h"

namespace entries {

namespace {

// Reads the fields of a line from a Table or a Query, which share the
// accessors used here.
template <typename Row>
StoredLine readLine(const Row& row)
{
    StoredLine s;
    s.id = row.asInteger(QStringLiteral("Autoincremento"));
    EntryLine& l = s.line;
    // The batch key is built as branch, number, type from Filial, Num_Lote and Tipo_Lote, the same
    // order batchLines binds key.branch, key.number and key.type; branch and type are narrowed to
    // int.
    l.batch = {static_cast<int>(row.asInteger(QStringLiteral("Filial"))), row.asInteger(QStringLiteral("Num_Lote")),
               static_cast<int>(row.asInteger(QStringLiteral("Tipo_Lote")))};
    l.account = row.asInteger(QStringLiteral("Cod_Reduz"));
    // A D_C of 0 gives Debit; every other value, including any unexpected one, gives Credit.
    l.side = row.asInteger(QStringLiteral("D_C")) == 0 ? Side::Debit : Side::Credit;
    // Amounts arrive as doubles and go through Money::fromDouble, as the dollar amount does below.
    l.amount = Money::fromDouble(row.asDouble(QStringLiteral("Vlr_Contab")));
    l.date = row.asDate(QStringLiteral("Dt_Movim"));
    l.history = row.asString(QStringLiteral("Historico"));
    l.historyCode = row.asInteger(QStringLiteral("Cod_Historico"));
    l.costCentre = row.asString(QStringLiteral("Cod_CCusto"));
    l.business = row.asInteger(QStringLiteral("CodNegocio"));
    l.document = row.asString(QStringLiteral("Documento"));
    l.cheque = row.asString(QStringLiteral("Cheque"));
    l.customer = row.asInteger(QStringLiteral("Cod_Clifor"));
    l.settlement = static_cast<int>(row.asInteger(QStringLiteral("Num_Baixa")));
    l.mark = row.asString(QStringLiteral("Marcacao"));
    l.item = row.asString(QStringLiteral("Num_Item"));
    l.secondHistory = row.asString(QStringLiteral("Histo1"));
    l.dollarAmount = Money::fromDouble(row.asDouble(QStringLiteral("Vlr_Dolar")));
    s.entered = row.asDate(QStringLiteral("Dt_Lancam"));
    // Conferido is read as a raw value and converted with toBool, unlike the typed accessors
    // above.
    s.verified = row.value(QStringLiteral("Conferido")).toBool();
    return s;
}

}  // namespace

StoredLine storedLineFromRow(const db::Table& loteictb)
{
    return readLine(loteictb);
}

StoredLine storedLineFromQuery(const db::Query& loteictb)
{
    return readLine(loteictb);
}

QList<StoredLine> batchLines(db::Database& database, const BatchKey& key)
{
    // Rows come back in Autoincremento order, so the list follows the lines' ids; the named
    // placeholders are bound just below.
    db::Query q(database, QStringLiteral("Select * from Loteictb where Filial = :Filial and Num_Lote = :Lote "
                                         "and Tipo_Lote = :Tipo order by Autoincremento"));
    q.bind(QStringLiteral("Filial"), key.branch);
    q.bind(QStringLiteral("Lote"), key.number);
    q.bind(QStringLiteral("Tipo"), key.type);
    q.open();
    QList<StoredLine> result;
    // The query must be opened before eof is tested; each pass reads the current row, then
    // advances.
    for (; !q.eof(); q.next())
        result << readLine(q);
    return result;
}

}  // namespace entries
