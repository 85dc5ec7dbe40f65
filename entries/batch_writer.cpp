/*
 * Writes batch lines (Loteictb) and headers (Lotectb) through two table cursors, each opened on
 * first use and kept for the writer's life. appendLine fills a new row with storeLineFields.
 * ensureHeader, headerExists and headerOrigin position the header cursor with findKey. sumLines
 * reads a batch's lines by query, and storeTotals writes the sums back into the header it finds.
 * When a post fails, the pending insert or edit is cancelled before the error goes on.
 */
#include "entries/batch_writer.h"

#include "common/month.h"
#include "database/database.h"
#include "database/engine_error.h"
#include "database/query.h"
#include "database/record_editing.h"
#include "database/table.h"

namespace entries {

namespace {

// The key values in the order Filial, Num_Lote, Tipo_Lote, as every findKey on the headers
// receives them.
QVariantList keyValues(const BatchKey& key)
{
    return {key.branch, key.number, key.type};
}

// Empty text is stored as null rather than as an empty string.
QVariant textOrNull(const QString& text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

}  // namespace

BatchWriter::BatchWriter(db::Database& database, const QDate& today) : database_(database), today_(today) {}

BatchWriter::~BatchWriter() = default;

// Opened only when first needed, so a writer used only for lines never opens Lotectb.
db::Table& BatchWriter::headers()
{
    if (!headers_) {
        headers_ = std::make_unique<db::Table>(database_, QStringLiteral("Lotectb"));
        headers_->open();
    }
    return *headers_;
}

db::Table& BatchWriter::lines()
{
    if (!lines_) {
        lines_ = std::make_unique<db::Table>(database_, QStringLiteral("Loteictb"));
        lines_->open();
    }
    return *lines_;
}

void storeLineFields(db::Table& loteictb, const EntryLine& line, const QDate& today)
{
    loteictb.setValue(QStringLiteral("Filial"), line.batch.branch);
    loteictb.setValue(QStringLiteral("Num_Lote"), line.batch.number);
    loteictb.setValue(QStringLiteral("Tipo_Lote"), line.batch.type);
    loteictb.setValue(QStringLiteral("Cod_Reduz"), line.account);
    loteictb.setValue(QStringLiteral("D_C"), static_cast<int>(line.side));
    loteictb.setValue(QStringLiteral("Vlr_Contab"), line.amount.toDouble());
    loteictb.setValue(QStringLiteral("Dt_Movim"), line.date);
    // The line's own month wins. Otherwise Ano_Mes is the date's month key, or null when the line
    // has no valid date.
    if (!line.month.isEmpty())
        loteictb.setValue(QStringLiteral("Ano_Mes"), line.month);
    else
        loteictb.setValue(QStringLiteral("Ano_Mes"), line.date.isValid() ? monthKeyOf(line.date) : QVariant());
    loteictb.setValue(QStringLiteral("Dt_Lancam"), today);
    loteictb.setValue(QStringLiteral("Historico"), textOrNull(line.history));
    loteictb.setValue(QStringLiteral("Cod_Historico"), line.historyCode);
    loteictb.setValue(QStringLiteral("Cod_CCusto"), textOrNull(line.costCentre));
    loteictb.setValue(QStringLiteral("CodNegocio"), line.business);
    loteictb.setValue(QStringLiteral("Documento"), textOrNull(line.document));
    loteictb.setValue(QStringLiteral("Cheque"), textOrNull(line.cheque));
    loteictb.setValue(QStringLiteral("Cod_Clifor"), line.customer);
    loteictb.setValue(QStringLiteral("Num_Baixa"), line.settlement);
    loteictb.setValue(QStringLiteral("Marcacao"), textOrNull(line.mark));
    loteictb.setValue(QStringLiteral("Num_Item"), textOrNull(line.item));
    loteictb.setValue(QStringLiteral("Histo1"), textOrNull(line.secondHistory));
    loteictb.setValue(QStringLiteral("Vlr_Dolar"), line.dollarAmount.toDouble());
}

qint64 BatchWriter::appendLine(const EntryLine& line, const QDate& entered)
{
    db::Table& table = lines();
    table.insert();
    try {
        storeLineFields(table, line, entered.isValid() ? entered : today_);
        table.post();
    } catch (...) {
        table.cancel();
        throw;
    }
    // Read after post, from the row just stored.
    return table.asInteger(QStringLiteral("Autoincremento"));
}

bool BatchWriter::headerExists(const BatchKey& key)
{
    return headers().findKey(keyValues(key));
}

QString BatchWriter::headerOrigin(const BatchKey& key)
{
    // findKey moves the cursor onto the header, so the second headers() call reads Sistema from
    // that row.
    return headers().findKey(keyValues(key)) ? headers().asString(QStringLiteral("Sistema")) : QString();
}

bool BatchWriter::ensureHeader(const BatchKey& key, const QDate& date, const QString& origin)
{
    db::Table& table = headers();
    if (table.findKey(keyValues(key)))
        return false;
    table.insert();
    // The savepoint lets a failed post be undone without rolling back the caller's transaction and
    // the work already in it.
    db::Savepoint step(database_);
    try {
        table.setValue(QStringLiteral("Filial"), key.branch);
        table.setValue(QStringLiteral("Num_Lote"), key.number);
        table.setValue(QStringLiteral("Tipo_Lote"), key.type);
        if (date.isValid())
            table.setValue(QStringLiteral("Dt_Movim"), date);
        if (!origin.isEmpty())
            table.setValue(QStringLiteral("Sistema"), origin);
        table.post();
        step.release();
    } catch (const db::EngineError& e) {
        table.cancel();
        step.rollback();
        // Another workstation created the same batch first: its header serves.
        if (e.message() == db::engine_text::keyViolation && table.findKey(keyValues(key)))
            return false;
        throw;
    } catch (...) {
        table.cancel();
        throw;
    }
    return true;
}

// Each amount is turned from the stored double into Money before it is added. D_C 0 counts as
// debit and any other value as credit. Example: a debit of 10.50 and credits of 4.25 and 6.25 give
// debit 10.50, credit 10.50, lineCount 3, balanced.
BatchTotals BatchWriter::sumLines(const BatchKey& key)
{
    db::Query q(database_, QStringLiteral("Select D_C, Vlr_Contab from Loteictb "
                                          "where Filial = :Filial and Num_Lote = :Lote and Tipo_Lote = :Tipo"));
    q.bind(QStringLiteral("Filial"), key.branch);
    q.bind(QStringLiteral("Lote"), key.number);
    q.bind(QStringLiteral("Tipo"), key.type);
    q.open();
    BatchTotals totals;
    for (; !q.eof(); q.next()) {
        const Money amount = Money::fromDouble(q.value(1).toDouble());
        ++totals.lineCount;
        if (q.value(0).toInt() == static_cast<int>(Side::Debit))
            totals.debit += amount;
        else
            totals.credit += amount;
    }
    return totals;
}

bool BatchWriter::storeTotals(const BatchKey& key, const BatchTotals& totals, Ui& ui)
{
    // Only the debit and credit sums are written; lineCount is not stored.
    db::Table& table = headers();
    if (!table.findKey(keyValues(key)))
        return false;
    if (!db::editWithRetry(table, ui))
        return false;
    try {
        table.setValue(QStringLiteral("TotLot_Deb"), totals.debit.toDouble());
        table.setValue(QStringLiteral("TotLot_Cre"), totals.credit.toDouble());
        table.post();
    } catch (...) {
        table.cancel();
        throw;
    }
    return true;
}

}  // namespace entries
