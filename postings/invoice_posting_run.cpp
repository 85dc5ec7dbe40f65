/*
 * Carries out the writing side of an invoice posting one day at a time. runDays opens one
 * db::BatchUnits unit per day and calls the posting's writeDay, which calls deleteEarlierLines,
 * ensureAccount, postPair or append, skip and invoiceDone. Those calls count into a day tally that
 * is added to the result only after the day's unit succeeds. Caches of known accounts, written
 * headers and the day's earlier lines spare repeated reads. The first two are cleared when a day
 * fails; the third is rebuilt every day.
 */
#include "postings/invoice_posting_run.h"

#include "common/dates.h"
#include "common/ui_port.h"
#include "database/batch_units.h"
#include "database/database.h"
#include "database/query.h"
#include "database/table.h"
#include "entries/batch_writer.h"
#include "entries/entry_line.h"

namespace postings {

namespace {

// Builds the key of a batch from branch, number and type. For example, branch 3, number 77 and
// type 2 give "3|77|2". The same key serves the header cache and the set of batches counted.
QString keyText(const entries::BatchKey& key)
{
    return QStringLiteral("%1|%2|%3").arg(key.branch).arg(key.number).arg(key.type);
}

// Removes spaces only, not tabs or other whitespace, so a stored Documento matches a built
// document form when they differ only by spaces.
QString withoutBlanks(QString text)
{
    return text.remove(QLatin1Char(' '));
}

}  // namespace

// The two count lines always appear. Each other line appears only when its count is above zero.
// The skipped reasons follow their count line, one per line.
QStringList InvoicePostingResult::summary() const
{
    QStringList lines{QStringLiteral("Notas lançadas: %1").arg(invoicesPosted),
                      QStringLiteral("Lançamentos gravados: %1 em %2 lotes").arg(linesWritten).arg(batchesWritten)};
    if (linesReplaced > 0)
        lines << QStringLiteral("Lançamentos anteriores substituídos: %1").arg(linesReplaced);
    if (accountsCreated > 0)
        lines << QStringLiteral("Contas criadas: %1").arg(accountsCreated);
    if (alreadyPosted > 0)
        lines << QStringLiteral("Notas já lançadas, não gravadas de novo: %1").arg(alreadyPosted);
    if (withoutAccountBox > 0)
        lines << QStringLiteral("Notas sem conta informada na tela: %1").arg(withoutAccountBox);
    if (daysLeftUndone > 0)
        lines << QStringLiteral("Dias não gravados: %1").arg(daysLeftUndone);
    if (!skipped.isEmpty()) {
        lines << QStringLiteral("Notas não lançadas: %1").arg(skipped.size());
        lines << skipped;
    }
    return lines;
}

// The BatchWriter receives today's date for the headers it creates. The Contas table is not opened
// here but on its first use.
InvoicePostingRun::InvoicePostingRun(db::Database& database, int branch, const QDate& today, Ui& ui,
                                     InvoiceProgressObserver observer)
    : database_(database), branch_(branch), ui_(ui), observer_(std::move(observer)),
      writer_(std::make_unique<entries::BatchWriter>(database, today))
{
}

InvoicePostingRun::~InvoicePostingRun() = default;

// Opens Contas once per run, on first need, and keeps it open for accountExists and ensureAccount.
db::Table& InvoicePostingRun::accounts()
{
    if (!accounts_) {
        accounts_ = std::make_unique<db::Table>(database_, QStringLiteral("Contas"));
        accounts_->open();
    }
    return *accounts_;
}

void InvoicePostingRun::runDays(const QList<QDate>& days, int invoiceTotal,
                                const std::function<void(const QDate&)>& writeDay)
{
    total_ = invoiceTotal;
    position_ = 0;
    // Reports 0 of the total before any day is written, so an observer can set up its range.
    if (observer_)
        observer_(0, total_);
    db::BatchUnits units(database_, ui_);
    for (const QDate& day : days) {
        ui_.progress(QStringLiteral("Data ") + formatDate(day));
        // Each day starts with an empty tally and an empty cache of earlier lines. The position is
        // saved so a failed day can rewind the progress count.
        pending_ = {};
        dayLines_.clear();
        const int positionBefore = position_;
        const bool written = units.run([&] {
            writeDay(day);
            return true;
        });
        if (!written) {
            // What the day wrote was rolled back: nothing of it is known to exist.
            knownAccounts_.clear();
            knownHeaders_.clear();
            ++result_.daysLeftUndone;
            result_.skipped << QStringLiteral("Dia %1 não gravado").arg(formatDate(day));
            // The failed day's invoices count as not done, so the next day's progress continues
            // from where the failed day began.
            position_ = positionBefore;
            continue;
        }
        // Only a day whose unit succeeded reaches the result, so the totals never count work that
        // was rolled back.
        result_.invoicesPosted += pending_.posted;
        result_.linesWritten += pending_.lines;
        result_.linesReplaced += pending_.replaced;
        result_.accountsCreated += pending_.accounts;
        result_.withoutAccountBox += pending_.withoutAccountBox;
        result_.skipped << pending_.skipped;
        batches_.unite(pending_.batches);
        // batchesWritten is recomputed from the union of all days' batch keys, so a key met on
        // several days counts once.
        result_.batchesWritten = static_cast<int>(batches_.size());
    }
    // The observer always ends at total of total, even when failed days left the position short of
    // it.
    if (observer_)
        observer_(total_, total_);
}

// dayLines_ is emptied at the start of each day in runDays. Its first fill uses this invoice's
// entry date, so every invoice passed within one day must carry that day's entry date.
void InvoicePostingRun::deleteEarlierLines(const Invoice& invoice, int batchType)
{
    // On the first call of a day for a batch type, reads that date's Loteictb lines of the branch
    // and type. Each line is stored as a (Num_Lote, Autoincremento) pair under its key
    // "customer|document", with blanks removed from the document.
    if (!dayLines_.contains(batchType)) {
        db::Query q(database_, QStringLiteral("Select Num_Lote, Autoincremento, Documento, Cod_Clifor from Loteictb "
                                              "where Filial = :Filial and Dt_Movim = :Data and Tipo_Lote = :Tipo"));
        q.bind(QStringLiteral("Filial"), branch_);
        q.bind(QStringLiteral("Data"), invoice.entry);
        q.bind(QStringLiteral("Tipo"), batchType);
        auto& lines = dayLines_[batchType];
        for (q.open(); !q.eof(); q.next())
            lines[QString::number(q.asInteger(QStringLiteral("Cod_Clifor"))) + QLatin1Char('|') +
                  withoutBlanks(q.asString(QStringLiteral("Documento")))]
                .append({q.asInteger(QStringLiteral("Num_Lote")), q.asInteger(QStringLiteral("Autoincremento"))});
    }
    auto& lines = dayLines_[batchType];
    QList<std::pair<qint64, qint64>> earlier;
    // Looks up both document forms. For example, customer 345 with invoice 1234 of type 1 looks up
    // "345|001234*1" and the same key extended by "*" and the entry date. take removes what it
    // finds, so a later invoice with the same key has nothing left to delete.
    for (const QString& document : {shortDocument(invoice), longDocument(invoice)})
        earlier += lines.take(QString::number(invoice.customer) + QLatin1Char('|') + document);
    if (earlier.isEmpty())
        return;
    db::Query remove(database_, QStringLiteral("Delete from Loteictb where Filial = :Filial and Num_Lote = :Lote "
                                               "and Tipo_Lote = :Tipo and Autoincremento = :Id"));
    for (const auto& [number, id] : earlier) {
        remove.bind(QStringLiteral("Filial"), branch_);
        remove.bind(QStringLiteral("Lote"), number);
        remove.bind(QStringLiteral("Tipo"), batchType);
        remove.bind(QStringLiteral("Id"), id);
        // exec's return is added as the number of lines deleted into the day's replaced count.
        pending_.replaced += remove.exec();
    }
}

bool InvoicePostingRun::accountExists(qint64 code)
{
    // Only found accounts are remembered. A missing code is looked up in Contas again on every
    // call until ensureAccount creates it.
    if (knownAccounts_.contains(code))
        return true;
    if (!accounts().findKey({branch_, code}))
        return false;
    knownAccounts_.insert(code);
    return true;
}

void InvoicePostingRun::ensureAccount(qint64 code, const QString& name, const QString& classification)
{
    if (accountExists(code))
        return;
    db::Table& table = accounts();
    // If any setValue or post throws, the pending insert is cancelled and the exception is passed
    // on. The table is then not left in insert mode, and nothing is cached or counted.
    table.insert();
    try {
        table.setValue(QStringLiteral("Filial"), branch_);
        table.setValue(QStringLiteral("Cod_Reduz"), code);
        table.setValue(QStringLiteral("Nome"), name);
        table.setValue(QStringLiteral("Balancete"), QStringLiteral("N"));
        // Cuts the classification by position into characters 0–1, 2–4, 5–7, 8–10 and 11–14. For
        // example, "123456789012345" gives "12", "345", "678", "901" and "2345". A shorter string
        // gives shorter or empty levels.
        if (!classification.isEmpty()) {
            table.setValue(QStringLiteral("Nivel1"), classification.mid(0, 2));
            table.setValue(QStringLiteral("Nivel2"), classification.mid(2, 3));
            table.setValue(QStringLiteral("Nivel3"), classification.mid(5, 3));
            table.setValue(QStringLiteral("Nivel4"), classification.mid(8, 3));
            table.setValue(QStringLiteral("Nivel5"), classification.mid(11, 4));
        }
        table.post();
    } catch (...) {
        table.cancel();
        throw;
    }
    // The account is cached and counted only after post returns.
    knownAccounts_.insert(code);
    ++pending_.accounts;
}

void InvoicePostingRun::append(const entries::EntryLine& line, const QString& origin)
{
    const QString key = keyText(line.batch);
    // A header is written only the first time its batch key is met in the run, or again after a
    // failed day has cleared the cache.
    if (!knownHeaders_.contains(key)) {
        writer_->ensureHeader(line.batch, line.date, origin);
        knownHeaders_.insert(key);
    }
    writer_->appendLine(line);
    ++pending_.lines;
    // Counts lines of the current invoice, which invoiceDone reads to decide whether the invoice
    // was posted.
    ++pending_.linesOfInvoice;
    pending_.batches.insert(key);
}

void InvoicePostingRun::postPair(const Invoice& invoice, const QString& name, const InvoicePair& pair)
{
    // Both lines share batch, date, amount, customer, document, mark and business; only account,
    // side and history differ. For example, invoice 1234 with name N gives "NF.NUMERO: 1234 N" on
    // pair.account. The second line gives "NF.NUMERO: 1234" on the customer's code.
    entries::EntryLine line;
    line.batch = {branch_, dayBatchNumber(invoice.entry), pair.batchType};
    line.date = invoice.entry;
    line.amount = pair.amount;
    line.customer = invoice.customer;
    line.document = pair.document;
    line.mark = pair.mark;
    line.business = pair.business;
    const QString history = QStringLiteral("NF.NUMERO: ") + QString::number(invoice.number);

    line.account = pair.account;
    line.side = pair.firstSide;
    line.history = history + QLatin1Char(' ') + name;
    append(line, entries::keyedOrigin);

    // The second line's account is the customer or supplier code itself, so an account with that
    // code is needed in the branch; ensureAccount provides it.
    line.account = invoice.customer;
    line.side = entries::opposite(pair.firstSide);
    line.history = history;
    append(line, entries::keyedOrigin);
}

void InvoicePostingRun::skip(const Invoice& invoice, const QString& reason)
{
    // Goes only into the day tally. A failed day replaces its skipped reasons with the single "Dia
    // ... não gravado" line.
    pending_.skipped << invoiceLabel(invoice) + QStringLiteral(": ") + reason;
}

// An invoice counts as posted only if it appended a line since the last call. Skipped invoices and
// empty boxes still advance progress, so each invoice needs one call for the position to reach the
// total.
void InvoicePostingRun::invoiceDone()
{
    if (pending_.linesOfInvoice > 0)
        ++pending_.posted;
    pending_.linesOfInvoice = 0;
    ++position_;
    if (observer_)
        observer_(position_, total_);
}

}  // namespace postings
