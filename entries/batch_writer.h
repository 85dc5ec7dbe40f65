#pragma once

#include "entries/batch_model.h"
#include "entries/entry_line.h"

#include <QDate>

#include <memory>

class Ui;

namespace db {
class Database;
class Table;
}  // namespace db

namespace entries {

// Writes entry lines and batch headers. Every generator of batches writes
// through it, inside a db::Transaction of its own choosing: the writer
// itself neither begins nor commits, so a caller's unit (a line with its
// counterpart and header, a day of postings...) stays whole.
class BatchWriter {
public:
    // today: Dt_Lancam of the lines written.
    BatchWriter(db::Database& database, const QDate& today);
    ~BatchWriter();
    BatchWriter(const BatchWriter&) = delete;
    BatchWriter& operator=(const BatchWriter&) = delete;

    // Appends the line and returns its Autoincremento. Dt_Lancam is
    // `entered` when given (a copy keeps its original's), else today.
    qint64 appendLine(const EntryLine& line, const QDate& entered = {});

    // Creates the header of `key` with the date and origin tag when there is
    // none. A header another workstation created in the meantime counts as
    // found. True when this call created it.
    bool ensureHeader(const BatchKey& key, const QDate& date, const QString& origin);
    bool headerExists(const BatchKey& key);
    // The header's origin tag (Sistema); empty when it has none or is missing.
    QString headerOrigin(const BatchKey& key);

    // The debit and credit sums of the batch's stored lines.
    BatchTotals sumLines(const BatchKey& key);

    // Stores the totals in the header, locking it with the lock retry of
    // the common data services. False when the header is missing or the
    // lock was given up (the user has been told).
    bool storeTotals(const BatchKey& key, const BatchTotals& totals, Ui& ui);

    db::Database& database() const { return database_; }

private:
    db::Table& headers();
    db::Table& lines();

    db::Database& database_;
    QDate today_;
    std::unique_ptr<db::Table> headers_;
    std::unique_ptr<db::Table> lines_;
};

// The line's fields as the writer stores them, into a row being inserted or
// edited: every field of EntryLine, Ano_Mes from the date (or the line's
// month), Dt_Lancam today.
void storeLineFields(db::Table& loteictb, const EntryLine& line, const QDate& today);

}  // namespace entries
