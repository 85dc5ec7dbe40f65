/*
 * Drives the batch entry screen: a current batch key set by the finders, a mode that moves from
 * Browse to Including or Changing and back, and a panel of typed fields that gravar parses, checks
 * and saves. The header and line tables are opened on first use and restricted to the session's
 * branch; readers of the current batch first reposition the header cursor on its key, since the
 * finders move that same cursor. Saving writes the line, stores the recalculated totals and writes
 * the audit text in one transaction, while field-leave checks go to the actions object built over
 * the same panel, focus and lookups.
 */
#include "entries/batch_entry.h"

#include "common/dates.h"
#include "common/errors.h"
#include "common/text_format.h"
#include "common/ui_port.h"
#include "database/branch_filter.h"
#include "database/database.h"
#include "database/query.h"
#include "database/record_editing.h"
#include "database/table.h"
#include "entries/batch_audit_texts.h"
#include "entries/entry_texts.h"
#include "session/access_check.h"
#include "session/audit_log.h"
#include "session/session_context.h"

namespace entries {

namespace {

// Lotectb's key order: branch, batch number, batch type.
QVariantList headerKey(const BatchKey& key)
{
    return {key.branch, key.number, key.type};
}

}  // namespace

// Without a supplied clock every today_() call reads the current system date.
BatchEntry::BatchEntry(session::SessionContext& session, Ui& ui, Today today)
    : session_(session), ui_(ui), today_(today ? std::move(today) : Today([] { return QDate::currentDate(); })),
      lookups_(*session.company, session.branchCode), actions_(panel_, focus_, lookups_, ui, session.branchVariant),
      defaultBusiness_(session.companyStore)
{
}

BatchEntry::~BatchEntry() = default;

db::Table& BatchEntry::headers() const
{
    // Created on first use, even from const readers, and kept for the object's life; the branch
    // restriction keeps other branches' batches out of every search.
    if (!headers_) {
        auto& self = const_cast<BatchEntry&>(*this);
        self.headers_ = std::make_unique<db::Table>(*session_.company, QStringLiteral("Lotectb"));
        db::restrictToBranch(*self.headers_, session_.branchCode);
        self.headers_->open();
    }
    return *headers_;
}

db::Table& BatchEntry::lineTable() const
{
    if (!lines_) {
        auto& self = const_cast<BatchEntry&>(*this);
        self.lines_ = std::make_unique<db::Table>(*session_.company, QStringLiteral("Loteictb"));
        db::restrictToBranch(*self.lines_, session_.branchCode);
        self.lines_->open();
    }
    return *lines_;
}

// ---- Finding a batch --------------------------------------------------------

bool BatchEntry::selectBatch(qint64 number, int type)
{
    const BatchKey key{session_.branchCode, number, type};
    if (!headers().findKey(headerKey(key)))
        return false;
    current_ = key;
    return true;
}

void BatchEntry::findBatchByNumber(qint64 number)
{
    db::Table& table = headers();
    table.setIndexName(QString());
    // A nearest search can land on a later batch when this number does not exist; on an empty
    // table the current batch stays as it was.
    table.findNearest({session_.branchCode, number});
    if (table.isEmpty())
        return;
    current_ = BatchKey{session_.branchCode, table.asInteger(QStringLiteral("Num_Lote")),
                        static_cast<int>(table.asInteger(QStringLiteral("Tipo_Lote")))};
}

void BatchEntry::findBatchByDate(const QDate& date)
{
    db::Table& table = headers();
    table.setIndexName(QStringLiteral("Data do movimento"));
    // Same as the search by number, but nearest by movement date on the named index.
    table.findNearest({date});
    if (table.isEmpty())
        return;
    current_ = BatchKey{session_.branchCode, table.asInteger(QStringLiteral("Num_Lote")),
                        static_cast<int>(table.asInteger(QStringLiteral("Tipo_Lote")))};
}

QDate BatchEntry::batchDate() const
{
    // An invalid date when no batch is current or its header row is gone.
    return current_ && headers().findKey(headerKey(*current_)) ? headers().asDate(QStringLiteral("Dt_Movim")) : QDate();
}

QString BatchEntry::batchOrigin() const
{
    return current_ && headers().findKey(headerKey(*current_)) ? headers().asString(QStringLiteral("Sistema"))
                                                               : QString();
}

BatchTotals BatchEntry::storedTotals() const
{
    if (!current_ || !headers().findKey(headerKey(*current_)))
        return {};
    // Totals as stored in the header, not summed from the lines; empty totals when no header is
    // found.
    return {Money::fromDouble(headers().asDouble(QStringLiteral("TotLot_Deb"))),
            Money::fromDouble(headers().asDouble(QStringLiteral("TotLot_Cre")))};
}

QString BatchEntry::balanceText() const
{
    return textFormat(QStringLiteral("%12.2n"), {storedTotals().balance()});
}

QList<StoredLine> BatchEntry::lines() const
{
    return current_ ? batchLines(*session_.company, *current_) : QList<StoredLine>{};
}

// ---- Totals -----------------------------------------------------------------

bool BatchEntry::recomputeTotals(bool warning)
{
    // With no current batch, or a batch with no lines, nothing is stored and the call counts as a
    // success.
    if (!current_)
        return true;
    try {
        BatchWriter writer(*session_.company, today_());
        const BatchTotals totals = writer.sumLines(*current_);
        if (totals.lineCount == 0)
            return true;
        db::Transaction unit(*session_.company);
        // A refusal from storeTotals returns before the commit; any exception is shown with the
        // totals message and returns false.
        if (!writer.storeTotals(*current_, totals, ui_))
            return false;
        unit.commit();
        // The unbalanced notice comes only after the commit and only when the caller asks for it.
        if (warning && !totals.balanced())
            ui_.info(entry_text::unbalanced);
        return true;
    } catch (const std::exception& e) {
        ui_.error(entry_text::totalsFailed + QStringLiteral("\n\n") + failureText(e));
        return false;
    }
}

// ---- Starting and ending an edit ----------------------------------------------

QList<PanelField> BatchEntry::focusOrder() const
{
    return panelFocusOrder(session_.branchVariant);
}

bool BatchEntry::costCentreEnabled() const
{
    return session_.branchVariant != costCentreFromBusinessVariant;
}

void BatchEntry::startLine(const EntryLine& from, bool keepHistory)
{
    // The last argument keeps the cost-centre box out when the branch variant takes the cost
    // centre from the business.
    panel_ = panelOfNewLine(from, keepHistory, !costCentreEnabled());
    focus_ = PanelField::Account;
}

bool BatchEntry::incluir()
{
    if (mode_ != Mode::Browse)
        return false;
    mode_ = Mode::Including;
    // Totals are brought up to date before the new line starts; the result is ignored and no
    // warning is shown.
    recomputeTotals(false);
    EntryLine fresh;
    // The new line belongs to the current batch if there is one, dated today, with the last
    // business used.
    if (current_)
        fresh.batch = *current_;
    fresh.date = today_();
    fresh.business = defaultBusiness_;
    startLine(fresh, true);
    return true;
}

bool BatchEntry::positionOnLine(qint64 lineId)
{
    if (!current_)
        return false;
    // A line's key is the batch key plus the line id.
    return lineTable().findKey({current_->branch, current_->number, current_->type, lineId});
}

void BatchEntry::fillPanelFromLine()
{
    // The second argument tells whether the stored line has a side, that is whether D_C is not
    // null.
    panel_ = panelOfStoredLine(storedLineFromRow(lineTable()), !lineTable().isNull(QStringLiteral("D_C")));
}

bool BatchEntry::alterar(qint64 lineId)
{
    if (mode_ != Mode::Browse || !positionOnLine(lineId))
        return false;
    // The date check runs before any edit lock, so a line on a refused date never enters Changing
    // mode.
    if (!lineDateAllowed(session_, ui_, lineTable().asDate(QStringLiteral("Dt_Movim"))))
        return false;
    mode_ = Mode::Changing;
    recomputeTotals(false);
    // The line is found again after the totals are recomputed and then put into edit with retries;
    // on either failure the mode returns to Browse.
    if (!positionOnLine(lineId) || !db::editWithRetry(lineTable(), ui_)) {
        mode_ = Mode::Browse;
        return false;
    }
    changingLine_ = lineId;
    fillPanelFromLine();
    focus_ = PanelField::Account;
    return true;
}

void BatchEntry::cancelar()
{
    // Only a line table that was opened and left in insert or edit state is cancelled.
    if (lines_ && lines_->state() != db::Table::State::Browse)
        lines_->cancel();
    mode_ = Mode::Browse;
    panel_ = EntryPanel{};
    changingLine_ = 0;
    focus_ = PanelField::None;
}

// ---- Gravar -------------------------------------------------------------------

bool BatchEntry::refuse(const QString& message, PanelField field)
{
    return actions_.refuse(message, field);
}

std::optional<ParsedPanel> BatchEntry::parsePanel()
{
    // In Changing mode the stored line is passed as the base for parsing; an inclusion starts from
    // an empty line.
    ParsedPanel parsed = parseEntryPanel(
        panel_, mode_ == Mode::Changing ? storedLineFromRow(lineTable()).line : EntryLine{}, session_.branchCode);
    if (parsed.refusal) {
        refuse(parsed.refusal->message, parsed.refusal->field);
        return std::nullopt;
    }
    return parsed;
}

bool BatchEntry::checkBeforeSaving(const ParsedPanel& parsed)
{
    const EntryLine& line = parsed.line;
    const bool including = mode_ == Mode::Including;
    // The reserved batch type is refused only for new lines; changed lines may keep it.
    if (including && line.batch.type == reservedBatchType)
        return refuse(entry_text::reservedType, PanelField::BatchType);
    if (!lineDateAllowed(session_, ui_, line.date))
        return false;
    if (!actions_.checkBatchAndAccountBoxes(parsed))
        return false;
    // Changing a line also passes the access check of the change function, logged with the line's
    // stored values and "A".
    if (!including) {
        const session::LogContext context =
            lineLogContext(changingLine_, storedLineFromRow(lineTable()).line, QStringLiteral("A"));
        if (!session::checkAccess(session_, ui_, changeLineFunction, context))
            return false;
    }
    return actions_.checkAccountSideAndCounterpart(parsed, including);
}

bool BatchEntry::saveUnit(const EntryLine& line, std::optional<qint64> counterpart)
{
    const bool including = mode_ == Mode::Including;
    QList<qint64> written;
    try {
        // If the edit state set in alterar was lost, the line is found and locked again before the
        // transaction starts.
        if (!including && lineTable().state() != db::Table::State::Edit &&
            (!positionOnLine(changingLine_) || !db::editWithRetry(lineTable(), ui_)))
            return false;
        session::AuditInUnit audit(session_, ui_);
        db::Transaction unit(*session_.company);
        BatchWriter writer(*session_.company, today_());
        // Including passes no cursor, changing passes the line cursor being edited; the returned
        // ids reach savedLines_ only after the commit.
        written = writeKeyedLine(writer, including ? nullptr : &lineTable(), line, counterpart.value_or(0), today_());
        // Totals are summed again after the write and stored; a refusal returns before the audit
        // text and the commit.
        if (!writer.storeTotals(line.batch, writer.sumLines(line.batch), ui_))
            return false;
        audit.write(session::audit_window::batchEntry,
                    including ? session::audit_action::insert : session::audit_action::edit,
                    lineAuditText(including, line, writer.headerOrigin(line.batch), panel_.counterpart));
        unit.commit();
        // The audit is finished only after the commit succeeds.
        audit.finish();
    } catch (const std::exception& e) {
        ui_.error(failureText(e));
        return false;
    }
    savedLines_ = written;
    return true;
}

void BatchEntry::afterSave(const EntryLine& line, const QString& counterpartText)
{
    const bool including = mode_ == Mode::Including;
    const QString otherAccount = panel_.otherAccount;
    // The saved line's business and batch become the defaults for what follows.
    defaultBusiness_ = line.business;
    current_ = line.batch;
    if (including) {
        // After an inclusion the next line starts from the saved one; a zero amount drops the
        // history from the new line and puts it in the reference box instead, a non-zero amount
        // keeps the history and clears the reference.
        startLine(line, !line.amount.isZero());
        panel_.reference = line.amount.isZero() ? line.history : QString();
    } else {
        mode_ = Mode::Browse;
        changingLine_ = 0;
        panel_ = EntryPanel{};
        focus_ = PanelField::None;
    }
    // The customer box is reset in both modes; the other account and counterpart survive only in
    // the variants that keep them.
    panel_.customer = QStringLiteral("0");
    const bool keep = keepsOtherAccounts(session_.branchVariant);
    panel_.otherAccount = keep ? otherAccount : QStringLiteral("0");
    panel_.counterpart = keep ? counterpartText : QString();
}

bool BatchEntry::gravar()
{
    // Cleared first, so a refused or failed save never leaves the ids of an earlier one.
    savedLines_.clear();
    if (mode_ == Mode::Browse)
        return false;
    const auto parsed = parsePanel();
    if (!parsed || !checkBeforeSaving(*parsed))
        return false;
    // Only inclusions pass the parsed counterpart on to the write.
    if (!saveUnit(parsed->line, mode_ == Mode::Including ? parsed->counterpart : std::nullopt))
        return false;
    afterSave(parsed->line, panel_.counterpart);
    return true;
}

// ---- Deleting -----------------------------------------------------------------

bool BatchEntry::excluir(qint64 lineId)
{
    if (mode_ != Mode::Browse || !positionOnLine(lineId))
        return false;
    // Checks, deletion and totals for the positioned line are left to deleteKeyedLine.
    return deleteKeyedLine(session_, ui_, lineTable());
}

bool BatchEntry::excluirLote()
{
    if (mode_ != Mode::Browse || !current_)
        return false;
    // Access check first, then two confirmations; any refusal leaves the batch untouched.
    if (!session::checkAccess(session_, ui_, deleteBatchFunction))
        return false;
    if (!ui_.confirm(entry_text::confirmBatchDeletion) || !ui_.confirm(entry_text::allLinesGo))
        return false;
    // Origin, date and totals are read before anything is deleted, for the deletion audit text.
    const BatchKey key = *current_;
    const QString origin = batchOrigin();
    const QDate date = batchDate();
    const BatchTotals totals = storedTotals();
    bool headerDeleted = false;
    try {
        db::Query processing(*session_.company, QStringLiteral("Select DataProces from Filial where Filial = :Filial"));
        processing.bind(QStringLiteral("Filial"), session_.branchCode);
        processing.open();
        // With no branch row or no processing date every line of the batch is deleted; otherwise
        // only lines dated on or after DataProces go, and older lines remain.
        const QDate processingDate = processing.eof() ? QDate() : processing.asDate(QStringLiteral("DataProces"));

        session::AuditInUnit audit(session_, ui_);
        db::Transaction unit(*session_.company);
        db::Query remove(*session_.company);
        remove.setSql(QStringLiteral("Delete from Loteictb where Filial = :Filial and Num_Lote = :Lote "
                                     "and Tipo_Lote = :Tipo") +
                      (processingDate.isValid() ? QStringLiteral(" and Dt_Movim >= :Data") : QString()));
        remove.bind(QStringLiteral("Filial"), key.branch);
        remove.bind(QStringLiteral("Lote"), key.number);
        remove.bind(QStringLiteral("Tipo"), key.type);
        if (processingDate.isValid())
            remove.bind(QStringLiteral("Data"), processingDate);
        remove.exec();
        // The header row and the deletion audit go only when no line is left; a partial deletion
        // commits with no audit text.
        if (batchLines(*session_.company, key).isEmpty()) {
            db::Query header(*session_.company, QStringLiteral("Delete from Lotectb where Filial = :Filial "
                                                               "and Num_Lote = :Lote and Tipo_Lote = :Tipo"));
            header.bind(QStringLiteral("Filial"), key.branch);
            header.bind(QStringLiteral("Lote"), key.number);
            header.bind(QStringLiteral("Tipo"), key.type);
            header.exec();
            headerDeleted = true;
            audit.write(session::audit_window::batchEntry, session::audit_action::remove,
                        batchDeletedAuditText(key, origin, date, totals));
        }
        unit.commit();
        audit.finish();
    } catch (const std::exception& e) {
        ui_.error(failureText(e));
        return false;
    }
    // Only a deleted header clears the current batch and refreshes the header cursor; the call
    // returns true even when lines remain.
    if (headerDeleted) {
        current_.reset();
        headers().refresh();
    }
    return true;
}

// ---- Field actions ------------------------------------------------------------

bool BatchEntry::leaveAccount()
{
    // Each field-leave check is passed straight to actions_, which works on the same panel, focus
    // and lookups.
    return actions_.leaveAccount();
}
bool BatchEntry::leaveCounterpart()
{
    return actions_.leaveCounterpart();
}
bool BatchEntry::leaveHistoryCode()
{
    return actions_.leaveHistoryCode();
}
bool BatchEntry::leaveOtherAccount()
{
    return actions_.leaveOtherAccount();
}
bool BatchEntry::leaveCustomer()
{
    return actions_.leaveCustomer();
}
bool BatchEntry::leaveCostCentre()
{
    return actions_.leaveCostCentre();
}
bool BatchEntry::leaveBusiness()
{
    return actions_.leaveBusiness();
}

}  // namespace entries
