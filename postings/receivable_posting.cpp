/*
 * Drives a posting of the receivables module: run() asks for confirmation, builds the line writer
 * and the code-table sources on its own stack, checks the fields, optionally creates customer
 * accounts, then lets the documents or the settlements pass turn each day of the range into
 * records that PostingDays writes as one unit. Both passes share writeDays, recordOf and
 * onMainAccount, which settle each line's batch, account and side. writer_ and sources_ point at
 * those locals, so the helpers that use them work only during run().
 */
#include "postings/receivable_posting.h"

#include "common/dates.h"
#include "common/errors.h"
#include "common/ui_port.h"
#include "postings/customer_accounts.h"
#include "postings/posting_day_batch.h"
#include "postings/posting_line_writer.h"
#include "postings/posting_sources.h"
#include "postings/receivable_variants.h"
#include "session/session_context.h"

namespace postings {

QString moduleSideCode(ModuleSide side)
{
    // The Sistema code the passes bind when they select rows.
    return side == ModuleSide::Receivables ? QStringLiteral("0") : QStringLiteral("1");
}

int receivableBatchType(ReceivableKind kind, ModuleSide side)
{
    const bool receivables = side == ModuleSide::Receivables;
    if (kind == ReceivableKind::Documents)
        return receivables ? 4 : 6;
    return receivables ? 7 : 8;
}

ReceivablePosting::ReceivablePosting(session::SessionContext& session, db::Database& destination, Ui& ui,
                                     const QDate& today)
    : session_(session), destination_(destination), ui_(ui), today_(today)
{
}

ReceivablePosting::~ReceivablePosting() = default;

PostingBatch ReceivablePosting::dayBatch(const QDate& day) const
{
    // The day's digits as one number, in yyyyMMdd form, so each day has its own batch number
    // within a branch and batch type.
    const qint64 number = day.toString(QStringLiteral("yyyyMMdd")).toLongLong();
    return {{fields_.destinationBranch, number, receivableBatchType(fields_.kind, fields_.module)}, day, postingOrigin};
}

PendingLine ReceivablePosting::onMainAccount(PendingLine line, const Item& item)
{
    namespace v = receivable_variants;
    // Under variant 102 a document entered before its cut-off goes to the side's fixed account
    // with no customer set and no name looked up; an invalid entry date never takes this path.
    if (session_.branchVariant == v::oldAccounts && item.entered.isValid() && item.entered < v::oldAccountsEnd) {
        line.account = receivables() ? v::oldReceivablesAccount : v::oldPayablesAccount;
        return line;
    }
    // In receivables a contracting party above 0 replaces the customer as the account; the line's
    // customer follows the account, and a name that is not found becomes an empty string.
    line.account = receivables() && item.contracting > 0 ? item.contracting : item.customer;
    line.customer = line.account;
    line.nameWhenMissing = sources_->customerName(line.account).value_or(QString());
    return line;
}

void ReceivablePosting::writeDays(PostingDays& days, const std::function<QList<PostingRecord>(const QDate&)>& recordsOf)
{
    // Every calendar day from the first to the last date, inclusive, is written as a unit, even a
    // day with no records; the documents pass relies on this ascending order.
    for (QDate day = fields_.from; day <= fields_.to; day = day.addDays(1)) {
        ui_.progress(QStringLiteral("Data ") + formatDate(day));
        days.writeDay(dayBatch(day), day, recordsOf(day));
    }
}

PostingRecord ReceivablePosting::recordOf(const Item& item, bool withMain, qint64 counterpart, entries::Side mainSide)
{
    // The counterpart line is a copy of the main line's amount, date, document and history; only
    // its account and side change, and the customer's name is appended to its history.
    PostingRecord record{item.source, {}};
    PendingLine line;
    line.amount = item.amount;
    line.date = item.date;
    line.history = item.historyText + QLatin1Char(' ') + item.number;
    line.document = item.number;
    line.side = mainSide;
    if (withMain)
        record.lines << onMainAccount(line, item);
    // A counterpart of 0 or below writes no second line, so with withMain false as well the record
    // has no lines.
    if (counterpart > 0) {
        line.account = counterpart;
        // The name appended is always that of item.customer, even when the main line went to the
        // contracting party.
        line.history += QLatin1Char(' ') + sources_->customerName(item.customer).value_or(QString());
        line.side = entries::opposite(mainSide);
        record.lines << line;
    }
    return record;
}

bool checkRangeFields(const ReceivableRangeFields& fields, Ui& ui)
{
    if (fields.destinationBranch <= 0 || fields.destinationBranch > 999) {
        ui.error(QStringLiteral("Informe a filial em que gravar (Gravar na Filial)."));
        return false;
    }
    // An invalid date gets the same message as a range that ends before it starts.
    if (!fields.from.isValid() || !fields.to.isValid() || fields.to < fields.from) {
        ui.error(QStringLiteral("A data final é anterior à data inicial: nada foi gravado."));
        return false;
    }
    return true;
}

bool ReceivablePosting::checkFields()
{
    if (!checkRangeFields(fields_, ui_))
        return false;
    // Uses writer_, so checkFields can only be called from run() once the writer is set.
    if (fields_.counterpart > 0 && !writer_->accountExists(fields_.counterpart)) {
        ui_.error(QStringLiteral("Codigo da conta nao cadastrada: %1 (filial %2)")
                      .arg(fields_.counterpart)
                      .arg(fields_.destinationBranch));
        return false;
    }
    return true;
}

bool ReceivablePosting::run(const ReceivablePostingFields& fields, RepeatedPosting repeated)
{
    // Reset before anything else so confirmed(), refused() and summary() describe this run even
    // when it stops early.
    summary_ = {};
    refused_ = false;
    confirmed_ = ui_.confirm(QStringLiteral("Confirma Gravacao"));
    if (!confirmed_)
        return false;
    fields_ = fields;
    PostingLineWriter writer(destination_, fields_.destinationBranch, today_);
    PostingSources sources(*session_.company, session_.branchCode);
    writer_ = &writer;
    sources_ = &sources;
    writer.setSideFilter(fields_.sides);
    // Accounts the writer creates take only the first five levels, while createCustomerAccounts is
    // given the whole list.
    writer.setNewAccountLevels(fields_.levels.mid(0, 5));
    bool done = false;
    try {
        if (!checkFields()) {
            refused_ = true;
            return false;
        }
        if (fields_.createAccounts &&
            !createCustomerAccounts(*session_.company, session_.branchCode, destination_, fields_.destinationBranch,
                                    fields_.customerFrom, fields_.customerTo, fields_.levels, fields_.updateAccounts,
                                    ui_, summary_))
            return false;
        // The summary is handed to PostingDays so the days it does not write again are counted
        // there.
        PostingDays days(writer, ui_, repeated, summary_);
        if (fields_.kind == ReceivableKind::Documents)
            documentsPass(days);
        else
            settlementsPass(days);
        days.finish();
        // True only when no day was left undone and no repeated day was left out; a refused check
        // or a failed account creation returns false earlier.
        done = days.daysLeftUndone() == 0 && summary_.repeatedDaysLeftOut() == 0;
    } catch (const std::exception& e) {
        // An exception is told through failureText and leaves done false.
        ui_.error(failureText(e));
    }
    writer_ = nullptr;
    sources_ = nullptr;
    return done;
}

}  // namespace postings
