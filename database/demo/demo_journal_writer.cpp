/*
 * Writes demo accounting batches straight into the journal tables through two statements prepared
 * once per writer. Each batch's lines go into Loteictb first, then one Lotectb header carrying
 * their summed debits and credits. The writer counts the lines and batches it has written, and any
 * prepare or exec failure is thrown as EngineError with the engine layer's text.
 */
#include "database/demo/demo_journal_writer.h"

#include "common/money.h"
#include "database/database.h"
#include "database/engine_error.h"

#include <QSqlError>

namespace demo {

namespace {

// Dollars at a fixed demo rate of 5,30 reais.
qint64 dollarCents(qint64 cents)
{
    // Adding half the divisor rounds to the nearest cent: 1000 cents gives (100000 + 265) / 530 =
    // 189.
    return (cents * 100 + 265) / 530;
}

// An empty text is stored as a typed null text; any other is cut to the column's width.
QVariant textOrNull(const QString& text, int width)
{
    return text.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(text.left(width));
}

QVariant numberOrNull(int value)
{
    // Zero stands for no value here and is stored as a typed null.
    return value == 0 ? QVariant(QMetaType::fromType<qlonglong>()) : QVariant(static_cast<qlonglong>(value));
}

void prepareOrThrow(QSqlQuery& q, const QString& sql)
{
    if (!q.prepare(sql))
        throw db::EngineError(db::Database::engineText(q.lastError().databaseText()));
}

void execOrThrow(QSqlQuery& q)
{
    if (!q.exec())
        throw db::EngineError(db::Database::engineText(q.lastError().databaseText()));
}

} // namespace

// Both statements are prepared here on the database's connection, so a writer that is built
// without throwing can write any number of batches.
JournalWriter::JournalWriter(db::Database& db, int filial)
    : filial_(filial), header_(db.connection()), line_(db.connection())
{
    prepareOrThrow(header_, QStringLiteral("INSERT INTO \"Lotectb\" (\"Filial\", \"Num_Lote\", \"Tipo_Lote\", \"Dt_Movim\", "
                                           "\"Sistema\", \"TotLot_Deb\", \"TotLot_Cre\") VALUES (?, ?, ?, ?, 'C', ?, ?)"));
    prepareOrThrow(line_, QStringLiteral("INSERT INTO \"Loteictb\" (\"Filial\", \"Num_Lote\", \"Tipo_Lote\", \"Num_Item\", "
                                         "\"Historico\", \"Vlr_Contab\", \"Vlr_Dolar\", \"Documento\", \"Ano_Mes\", "
                                         "\"Dt_Movim\", \"Dt_Lancam\", \"Cod_CCusto\", \"D_C\", \"Cod_Clifor\", "
                                         "\"Cod_Reduz\", \"CodNegocio\", \"Cheque\", \"Cod_Historico\") "
                                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
}

void JournalWriter::write(const JournalBatch& batch)
{
    const QVariant filial(static_cast<qlonglong>(filial_));
    const QVariant numLote(static_cast<qlonglong>(batch.numLote));
    const QVariant tipoLote(static_cast<qlonglong>(batch.tipoLote));
    const QVariant date(batch.date.toString(QStringLiteral("yyyy-MM-dd")));
    const QVariant anoMes(batch.date.toString(QStringLiteral("yyyyMM")));
    Money debits;
    Money credits;
    int item = 0;
    for (const JournalLine& l : batch.lines) {
        ++item;
        const Money value = Money::fromCents(l.cents);
        (l.side == 0 ? debits : credits) += value;
        line_.bindValue(0, filial);
        line_.bindValue(1, numLote);
        line_.bindValue(2, tipoLote);
        // Items are numbered from 1 within each batch as two digits: item 7 becomes "07"; past 99
        // only the last two digits stay, so 105 becomes "05".
        line_.bindValue(3, QStringLiteral("%1").arg(item, 2, 10, QLatin1Char('0')).right(2));
        line_.bindValue(4, l.historico.left(60));
        line_.bindValue(5, value.toDouble());
        line_.bindValue(6, Money::fromCents(dollarCents(l.cents)).toDouble());
        line_.bindValue(7, textOrNull(l.documento, 20));
        line_.bindValue(8, anoMes);
        line_.bindValue(9, date);
        line_.bindValue(10, date);
        line_.bindValue(11, textOrNull(l.ccusto, 10));
        line_.bindValue(12, static_cast<qlonglong>(l.side));
        line_.bindValue(13, numberOrNull(l.clifor));
        line_.bindValue(14, static_cast<qlonglong>(l.account));
        line_.bindValue(15, static_cast<qlonglong>(l.negocio));
        line_.bindValue(16, textOrNull(l.cheque, 10));
        line_.bindValue(17, numberOrNull(l.codHistorico));
        execOrThrow(line_);
    }
    // The header goes in after its lines so its totals are the sums just accumulated; a failing
    // line throws before any header is written.
    header_.bindValue(0, filial);
    header_.bindValue(1, numLote);
    header_.bindValue(2, tipoLote);
    header_.bindValue(3, date);
    header_.bindValue(4, debits.toDouble());
    header_.bindValue(5, credits.toDouble());
    execOrThrow(header_);
    lines_ += batch.lines.size();
    ++batches_;
}

} // namespace demo
