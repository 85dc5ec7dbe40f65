#pragma once

#include "entries/batch_model.h"
#include "postings/invoice_records.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class Ui;

namespace db {
class BatchUnits;
class Database;
class Table;
}  // namespace db

namespace entries {
class BatchWriter;
struct EntryLine;
}  // namespace entries

namespace postings {

// What a run of an invoice posting did.
struct InvoicePostingResult {
    bool refused = false;  // the user was told why; nothing was written
    int invoicesPosted = 0;
    int linesWritten = 0;
    int batchesWritten = 0;  // batches that received lines
    int linesReplaced = 0;   // earlier lines of the invoices deleted before writing them again
    int accountsCreated = 0;
    int daysLeftUndone = 0;
    int withoutAccountBox = 0;  // invoices whose account box was left empty
    int alreadyPosted = 0;      // invoices not posted again (their lines were there)
    QStringList skipped;        // one line per invoice left out for a fault of its data

    // The result of a run refused before anything was written.
    static InvoicePostingResult refusal()
    {
        InvoicePostingResult result;
        result.refused = true;
        return result;
    }

    // The lines the run ends with: the counts, then what was left out.
    QStringList summary() const;
};

// position: invoices done so far, from 0 to total.
using InvoiceProgressObserver = std::function<void(int position, int total)>;

// One two-line posting of an invoice: line 1 on `account` to `firstSide`
// with history "NF.NUMERO: " number, a blank and the name; line 2 on the
// invoice's customer or supplier to the other side with "NF.NUMERO: "
// number.
struct InvoicePair {
    qint64 account = 0;
    entries::Side firstSide = entries::Side::Debit;
    Money amount;
    int batchType = 0;
    QString document;
    QString mark;
    qint64 business = 0;
};

// The writing side of an invoice posting. Every day of the run is one unit
// of work (db::BatchUnits): whatever the day deletes (earlier lines of its
// invoices, the bulk delete of the day) and writes (headers, lines,
// accounts) is committed together, so a run stopped at any moment leaves
// each day as before or complete, and running it again finishes the work.
class InvoicePostingRun {
public:
    InvoicePostingRun(db::Database& database, int branch, const QDate& today, Ui& ui,
                      InvoiceProgressObserver observer = {});
    ~InvoicePostingRun();
    InvoicePostingRun(const InvoicePostingRun&) = delete;
    InvoicePostingRun& operator=(const InvoicePostingRun&) = delete;

    // Runs writeDay for each day, in order, each in its own unit, showing
    // "Data dd/mm/yyyy" first. `invoiceTotal` is the observer's total.
    void runDays(const QList<QDate>& days, int invoiceTotal, const std::function<void(const QDate&)>& writeDay);

    // Within writeDay:

    // Deletes the lines an earlier run wrote for the invoice: lines of the
    // branch and batch type with the invoice's customer, its entry date and
    // either document form (blanks ignored).
    void deleteEarlierLines(const Invoice& invoice, int batchType);
    // Counts lines another statement deleted in this day.
    void countReplaced(int lines) { pending_.replaced += lines; }

    bool accountExists(qint64 code);
    // Creates the branch's account `code` when missing, named `name`, with
    // Balancete "N" and Nivel1..Nivel5 from a 15-character classification
    // (levels of 2, 3, 3, 3 and 4) when one is given.
    void ensureAccount(qint64 code, const QString& name, const QString& classification = {});

    // Appends a line, creating its batch header with the line's date and
    // `origin` when there is none.
    void append(const entries::EntryLine& line, const QString& origin);
    void postPair(const Invoice& invoice, const QString& name, const InvoicePair& pair);

    // The invoice is left out, with its reason in the summary.
    void skip(const Invoice& invoice, const QString& reason);
    void countWithoutAccountBox() { ++pending_.withoutAccountBox; }
    // The invoice has been dealt with (posted when it wrote lines).
    void invoiceDone();

    int branch() const { return branch_; }
    db::Database& database() const { return database_; }
    InvoicePostingResult& result() { return result_; }

private:
    struct DayTally {
        int posted = 0;
        int lines = 0;
        int replaced = 0;
        int accounts = 0;
        int withoutAccountBox = 0;
        int linesOfInvoice = 0;
        QStringList skipped;
        QSet<QString> batches;
    };
    db::Table& accounts();

    db::Database& database_;
    int branch_;
    Ui& ui_;
    InvoiceProgressObserver observer_;
    std::unique_ptr<entries::BatchWriter> writer_;
    std::unique_ptr<db::Table> accounts_;
    QSet<qint64> knownAccounts_;
    QSet<QString> knownHeaders_;
    QSet<QString> batches_;
    // The day's lines of a batch type, by customer and document without
    // blanks, read once per day and type.
    QHash<int, QHash<QString, QList<std::pair<qint64, qint64>>>> dayLines_;
    DayTally pending_;
    int position_ = 0;
    int total_ = 0;
    InvoicePostingResult result_;
};

}  // namespace postings
