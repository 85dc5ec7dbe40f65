/*
 * Implements JournalWriter. Each batch becomes one Loteictb row per line, followed by one Lotectb
 * header row that carries the batch's debit and credit totals. Values are bound through Binder in
 * exactly the column order given to each db::BulkInsert in the constructor.
 */
#include "demo/demo_journal_writer.h"

#include "common/money.h"
#include "database/bulk_insert.h"

namespace demo {

namespace {

// Dollars at a fixed demo rate of 5,30 reais.
qint64 dollarCents(qint64 cents)
{
    // Rounds half up, since 265 is half of 530: 1000 cents gives 100265 / 530 = 189 dollar cents.
    return (cents * 100 + 265) / 530;
}

// Binds the values of one row in column order; zeros and empty texts of
// optional fields as null.
class Binder {
public:
    explicit Binder(db::BulkInsert& insert) : insert_(insert) {}

    void integer(qint64 value) { insert_.integer(value); }
    void integerOrNull(qint64 value)
    {
        if (value == 0)
            insert_.null();
        else
            integer(value);
    }
    void real(double value) { insert_.real(value); }
    void date(const QDate& value) { insert_.date(value); }
    // The text is cut to the field's width, as the table cursor does.
    void text(const QByteArray& utf8) { insert_.text(utf8); }
    void text(const QString& value, int width) { text(value.left(width).toUtf8()); }
    void textOrNull(const QString& value, int width)
    {
        if (value.isEmpty())
            insert_.null();
        else
            text(value, width);
    }

private:
    db::BulkInsert& insert_;
};

}  // namespace

// These column lists fix the binding order, and write must bind the same columns in the same
// order.
JournalWriter::JournalWriter(db::Database& db, int filial)
    : filial_(filial),
      header_(std::make_unique<db::BulkInsert>(db, QStringLiteral("Lotectb"),
                                               QStringList{QStringLiteral("Filial"), QStringLiteral("Num_Lote"),
                                                           QStringLiteral("Tipo_Lote"), QStringLiteral("Dt_Movim"),
                                                           QStringLiteral("Sistema"), QStringLiteral("TotLot_Deb"),
                                                           QStringLiteral("TotLot_Cre")})),
      line_(std::make_unique<db::BulkInsert>(
          db, QStringLiteral("Loteictb"),
          QStringList{QStringLiteral("Filial"), QStringLiteral("Num_Lote"), QStringLiteral("Tipo_Lote"),
                      QStringLiteral("Num_Item"), QStringLiteral("Historico"), QStringLiteral("Vlr_Contab"),
                      QStringLiteral("Vlr_Dolar"), QStringLiteral("Documento"), QStringLiteral("Ano_Mes"),
                      QStringLiteral("Dt_Movim"), QStringLiteral("Dt_Lancam"), QStringLiteral("Cod_CCusto"),
                      QStringLiteral("D_C"), QStringLiteral("Cod_Clifor"), QStringLiteral("Cod_Reduz"),
                      QStringLiteral("CodNegocio"), QStringLiteral("Cheque"), QStringLiteral("Cod_Historico")}))
{
}

// Defined here, where db::BulkInsert is a complete type, as std::unique_ptr needs for destruction.
JournalWriter::~JournalWriter() = default;

void JournalWriter::write(const JournalBatch& batch)
{
    const QByteArray anoMes = batch.date.toString(QStringLiteral("yyyyMM")).toUtf8();
    Money debits;
    Money credits;
    int item = 0;
    for (const JournalLine& l : batch.lines) {
        ++item;
        const Money value = Money::fromCents(l.cents);
        (l.side == 0 ? debits : credits) += value;
        // Num_Item is the last two digits of the counter: item 7 gives "07" and item 12 gives
        // "12".
        const char itemText[2] = {static_cast<char>('0' + item / 10 % 10), static_cast<char>('0' + item % 10)};
        Binder b(*line_);
        b.integer(filial_);
        b.integer(batch.numLote);
        b.integer(batch.tipoLote);
        b.text(QByteArray(itemText, 2));
        b.text(l.historico, 60);
        b.real(value.toDouble());
        // Vlr_Dolar is the amount converted at the fixed rate, rounded to cents.
        b.real(Money::fromCents(dollarCents(l.cents)).toDouble());
        b.textOrNull(l.documento, 20);
        b.text(anoMes);
        // Dt_Movim and Dt_Lancam both take the batch date.
        b.date(batch.date);
        b.date(batch.date);
        b.textOrNull(l.ccusto, 10);
        b.integer(l.side);
        b.integerOrNull(l.clifor);
        b.integer(l.account);
        b.integer(l.negocio);
        b.textOrNull(l.cheque, 10);
        b.integerOrNull(l.codHistorico);
        line_->insertRow();
    }
    Binder h(*header_);
    h.integer(filial_);
    h.integer(batch.numLote);
    h.integer(batch.tipoLote);
    h.date(batch.date);
    // Every header gets Sistema "C".
    h.text(QByteArrayLiteral("C"));
    h.real(debits.toDouble());
    h.real(credits.toDouble());
    header_->insertRow();
    lines_ += batch.lines.size();
    ++batches_;
}

}  // namespace demo
