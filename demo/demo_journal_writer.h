#pragma once

#include <QDate>
#include <QList>
#include <QString>

struct sqlite3;
struct sqlite3_stmt;

namespace db {
class Database;
}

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
// A year of a large demo is a million lines, so the statements are bound
// through SQLite's own interface: Qt's binding costs more per value than
// SQLite's insert itself.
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
    void step(sqlite3_stmt* statement);

    int filial_;
    sqlite3* handle_ = nullptr;
    sqlite3_stmt* header_ = nullptr;
    sqlite3_stmt* line_ = nullptr;
    qint64 lines_ = 0;
    qint64 batches_ = 0;
};

}  // namespace demo
