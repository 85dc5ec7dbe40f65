#include "demo/demo_journal_writer.h"

#include "common/money.h"
#include "database/database.h"
#include "database/engine_error.h"

#include <QSqlDriver>

#include <sqlite3.h>

namespace demo {

namespace {

// Dollars at a fixed demo rate of 5,30 reais.
qint64 dollarCents(qint64 cents)
{
    return (cents * 100 + 265) / 530;
}

sqlite3* sqliteHandle(const db::Database& db)
{
    const QVariant handle = db.connection().driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        throw db::EngineError(QStringLiteral("The demo journal writer needs an SQLite database."));
    return *static_cast<sqlite3* const*>(handle.constData());
}

class Binder {
public:
    explicit Binder(sqlite3_stmt* statement) : statement_(statement) {}

    void integer(qint64 value) { sqlite3_bind_int64(statement_, ++index_, value); }
    void integerOrNull(qint64 value)
    {
        if (value == 0)
            sqlite3_bind_null(statement_, ++index_);
        else
            integer(value);
    }
    void real(double value) { sqlite3_bind_double(statement_, ++index_, value); }
    // The text is cut to the field's width, as the table cursor does.
    void text(const QByteArray& utf8)
    {
        sqlite3_bind_text(statement_, ++index_, utf8.constData(), utf8.size(), SQLITE_TRANSIENT);
    }
    void text(const QString& value, int width) { text(value.left(width).toUtf8()); }
    void textOrNull(const QString& value, int width)
    {
        if (value.isEmpty())
            sqlite3_bind_null(statement_, ++index_);
        else
            text(value, width);
    }

private:
    sqlite3_stmt* statement_;
    int index_ = 0;
};

}  // namespace

JournalWriter::JournalWriter(db::Database& db, int filial) : filial_(filial), handle_(sqliteHandle(db))
{
    const char* headerSql =
        "INSERT INTO \"Lotectb\" (\"Filial\", \"Num_Lote\", \"Tipo_Lote\", \"Dt_Movim\", \"Sistema\", "
        "\"TotLot_Deb\", \"TotLot_Cre\") VALUES (?, ?, ?, ?, 'C', ?, ?)";
    const char* lineSql =
        "INSERT INTO \"Loteictb\" (\"Filial\", \"Num_Lote\", \"Tipo_Lote\", \"Num_Item\", \"Historico\", "
        "\"Vlr_Contab\", \"Vlr_Dolar\", \"Documento\", \"Ano_Mes\", \"Dt_Movim\", \"Dt_Lancam\", "
        "\"Cod_CCusto\", \"D_C\", \"Cod_Clifor\", \"Cod_Reduz\", \"CodNegocio\", \"Cheque\", "
        "\"Cod_Historico\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
    if (sqlite3_prepare_v2(handle_, headerSql, -1, &header_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(handle_, lineSql, -1, &line_, nullptr) != SQLITE_OK) {
        const QString text = QString::fromUtf8(sqlite3_errmsg(handle_));
        sqlite3_finalize(header_);
        sqlite3_finalize(line_);
        throw db::EngineError(db::Database::engineText(text));
    }
}

JournalWriter::~JournalWriter()
{
    sqlite3_finalize(header_);
    sqlite3_finalize(line_);
}

void JournalWriter::step(sqlite3_stmt* statement)
{
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    if (rc != SQLITE_DONE)
        throw db::EngineError(db::Database::engineText(QString::fromUtf8(sqlite3_errmsg(handle_))));
}

void JournalWriter::write(const JournalBatch& batch)
{
    const QByteArray date = batch.date.toString(QStringLiteral("yyyy-MM-dd")).toUtf8();
    const QByteArray anoMes = batch.date.toString(QStringLiteral("yyyyMM")).toUtf8();
    Money debits;
    Money credits;
    int item = 0;
    for (const JournalLine& l : batch.lines) {
        ++item;
        const Money value = Money::fromCents(l.cents);
        (l.side == 0 ? debits : credits) += value;
        const char itemText[2] = {static_cast<char>('0' + item / 10 % 10), static_cast<char>('0' + item % 10)};
        Binder b(line_);
        b.integer(filial_);
        b.integer(batch.numLote);
        b.integer(batch.tipoLote);
        b.text(QByteArray(itemText, 2));
        b.text(l.historico, 60);
        b.real(value.toDouble());
        b.real(Money::fromCents(dollarCents(l.cents)).toDouble());
        b.textOrNull(l.documento, 20);
        b.text(anoMes);
        b.text(date);
        b.text(date);
        b.textOrNull(l.ccusto, 10);
        b.integer(l.side);
        b.integerOrNull(l.clifor);
        b.integer(l.account);
        b.integer(l.negocio);
        b.textOrNull(l.cheque, 10);
        b.integerOrNull(l.codHistorico);
        step(line_);
    }
    Binder h(header_);
    h.integer(filial_);
    h.integer(batch.numLote);
    h.integer(batch.tipoLote);
    h.text(date);
    h.real(debits.toDouble());
    h.real(credits.toDouble());
    step(header_);
    lines_ += batch.lines.size();
    ++batches_;
}

}  // namespace demo
