#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <memory>

namespace db {
class BulkInsert;
class Database;
}  // namespace db

namespace demo {

struct JournalLine {
    int account = 0;
    int side = 0;  // D_C: 0 debit, 1 credit
    qint64 cents = 0;
    QString historico;
    QString documento;
    QString ccusto;
    int clifor = 0;  // 0: none
    int negocio = 1;
    QString cheque;
    int codHistorico = 0;
};

struct JournalBatch {
    int numLote = 0;
    int tipoLote = 1;
    QDate date;
    QList<JournalLine> lines;
};

// Writes batches with one prepared statement per table: the header with its
// totals (the sums of its lines) and the lines, numbered "01", "02"... The
// engine assigns Autoincremento. Runs inside the caller's transaction.
//
// A year of a large demo is a million lines, so the statements are the
// engine's bulk inserts: Qt's binding costs more per value than the insert
// itself.
class JournalWriter {
public:
    JournalWriter(db::Database& db, int filial);
    ~JournalWriter();
    JournalWriter(const JournalWriter&) = delete;
    JournalWriter& operator=(const JournalWriter&) = delete;

    void write(const JournalBatch& batch);

    qint64 linesWritten() const { return lines_; }
    qint64 batchesWritten() const { return batches_; }

private:
    int filial_;
    std::unique_ptr<db::BulkInsert> header_;
    std::unique_ptr<db::BulkInsert> line_;
    qint64 lines_ = 0;
    qint64 batches_ = 0;
};

}  // namespace demo
