/*
 * Turns pending lines into entry lines in the destination, creating missing accounts and batch
 * headers on the way. knownAccounts_ and knownHeaders_ hold what is committed, and newAccounts_
 * and newHeaders_ hold what the current unit created. unitCommitted merges the new sets into the
 * known ones, and unitRolledBack discards them. refusal applies the same account rules that write
 * later acts on.
 */
#include "postings/posting_line_writer.h"

#include "database/database.h"
#include "database/table.h"
#include "entries/batch_writer.h"
#include "entries/entry_line.h"

namespace postings {

namespace {

// A header is identified by branch, number and type, joined by bars.
QString headerKey(const entries::BatchKey& key)
{
    return QStringLiteral("%1|%2|%3").arg(key.branch).arg(key.number).arg(key.type);
}

}  // namespace

PostingLineWriter::PostingLineWriter(db::Database& destination, int destinationBranch, const QDate& today)
    : destination_(destination), branch_(destinationBranch), today_(today),
      batches_(std::make_unique<entries::BatchWriter>(destination, today))
{
}

PostingLineWriter::~PostingLineWriter() = default;

db::Table& PostingLineWriter::accounts()
{
    // The Contas table is opened on the first lookup or account creation and kept open afterwards.
    if (!accounts_) {
        accounts_ = std::make_unique<db::Table>(destination_, QStringLiteral("Contas"));
        accounts_->open();
    }
    return *accounts_;
}

bool PostingLineWriter::passes(const PendingLine& line) const
{
    if (line.account == 0)
        return false;
    if (filter_ == SideFilter::DebitOnly && line.side == entries::Side::Credit)
        return false;
    if (filter_ == SideFilter::CreditOnly && line.side == entries::Side::Debit)
        return false;
    return true;
}

PostingRecord PostingLineWriter::passing(const PostingRecord& record) const
{
    PostingRecord kept{record.source, {}};
    for (const PendingLine& line : record.lines)
        if (passes(line))
            kept.lines << line;
    return kept;
}

bool PostingLineWriter::accountExists(qint64 account)
{
    // Accounts created in the current, uncommitted unit count as existing.
    if (newAccounts_.contains(account))
        return true;
    const auto known = knownAccounts_.constFind(account);
    if (known != knownAccounts_.constEnd())
        return *known;
    // Each account is looked up in the table once, and the answer is cached, a missing account
    // included.
    const bool exists = accounts().findKey({branch_, account});
    knownAccounts_.insert(account, exists);
    return exists;
}

QString PostingLineWriter::refusal(const PostingRecord& record)
{
    for (const PendingLine& line : record.lines) {
        if (!line.amount.isPositive())
            return QStringLiteral("Valor zerado ou negativo");
        // An existing account passes. A missing one with no name also passes when writing on
        // missing accounts is on.
        if (accountExists(line.account) || (writeOnMissing_ && line.nameWhenMissing.isEmpty()))
            continue;
        // A customer's or supplier's account with a blank name gets its own message before the
        // generic missing-account one.
        if (line.customer != 0 && line.nameWhenMissing.trimmed().isEmpty())
            return QStringLiteral("Cliente/fornecedor sem nome para criar a conta %1").arg(line.account);
        if (line.nameWhenMissing.trimmed().isEmpty())
            return QStringLiteral("Conta %1 nao cadastrada na filial %2").arg(line.account).arg(branch_);
    }
    return {};
}

void PostingLineWriter::createAccount(const PendingLine& line)
{
    db::Table& table = accounts();
    table.insert();
    // On any error the insert is cancelled, so the table does not stay in insert mode, and the
    // error goes on to the caller's unit.
    try {
        table.setValue(QStringLiteral("Filial"), branch_);
        table.setValue(QStringLiteral("Cod_Reduz"), line.account);
        table.setValue(QStringLiteral("Nome"), line.nameWhenMissing);
        for (int level = 1; level <= levels_.size(); ++level)
            table.setValue(QStringLiteral("Nivel%1").arg(level), levels_[level - 1]);
        table.setValue(QStringLiteral("Balancete"), QStringLiteral("N"));
        table.post();
    } catch (...) {
        table.cancel();
        throw;
    }
    // The account is remembered as created only after post succeeded.
    newAccounts_.insert(line.account);
}

void PostingLineWriter::write(const PostingBatch& batch, const PendingLine& line)
{
    if (!accountExists(line.account)) {
        // Follows the rule of refusal: with no name and writing on missing accounts on, the line
        // is written without creating the account, and each such account is listed once. Otherwise
        // the account is created with nameWhenMissing.
        if (line.nameWhenMissing.isEmpty() && writeOnMissing_) {
            if (!missingWritten_.contains(line.account))
                missingWritten_ << line.account;
        } else {
            createAccount(line);
        }
    }
    const QString key = headerKey(batch.key);
    if (!knownHeaders_.contains(key) && !newHeaders_.contains(key)) {
        // True from ensureHeader means this unit created the header, which is forgotten on a
        // rollback. False means the header already existed.
        if (batches_->ensureHeader(batch.key, batch.headerDate, batch.origin))
            newHeaders_.insert(key);
        else
            knownHeaders_.insert(key);
    }
    entries::EntryLine entry;
    entry.batch = batch.key;
    entry.account = line.account;
    entry.side = line.side;
    entry.amount = line.amount;
    entry.date = line.date;
    entry.history = line.history;
    entry.document = line.document;
    entry.cheque = line.cheque;
    batches_->appendLine(entry);
}

void PostingLineWriter::unitCommitted()
{
    // Accounts created in the committed unit are now known to exist.
    for (const qint64 account : std::as_const(newAccounts_))
        knownAccounts_.insert(account, true);
    knownHeaders_.unite(newHeaders_);
    newAccounts_.clear();
    newHeaders_.clear();
}

void PostingLineWriter::unitRolledBack()
{
    newAccounts_.clear();
    newHeaders_.clear();
    // A header seen before the unit may have been one this unit's
    // transaction could not see yet; ask again next time.
    knownHeaders_.clear();
}

}  // namespace postings
