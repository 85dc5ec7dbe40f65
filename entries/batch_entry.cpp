#include "entries/batch_entry.h"

#include "common/dates.h"
#include "common/errors.h"
#include "common/text_format.h"
#include "common/ui_port.h"
#include "database/branch_filter.h"
#include "database/database.h"
#include "database/engine_error.h"
#include "database/processing_date_guard.h"
#include "database/query.h"
#include "database/record_editing.h"
#include "database/table.h"
#include "database/typed_values.h"
#include "entries/batch_audit_texts.h"
#include "entries/entry_texts.h"
#include "session/access_check.h"
#include "session/audit_log.h"
#include "session/session_context.h"

namespace entries {

namespace {

const QString accountingModule = QStringLiteral("CONTABILIDADE");
const QString lineLogTable = QStringLiteral("Lotei");

QVariantList headerKey(const BatchKey& key)
{
    return {key.branch, key.number, key.type};
}

} // namespace

// The panel's boxes converted; conversion failures have been told.
struct BatchEntry::ParsedPanel {
    EntryLine line;
    std::optional<qint64> account;       // nullopt: letters
    std::optional<qint64> counterpart;   // nullopt: letters; 0: none
};

BatchEntry::BatchEntry(session::SessionContext& session, Ui& ui, Today today)
    : session_(session),
      ui_(ui),
      today_(today ? std::move(today) : Today([] { return QDate::currentDate(); })),
      lookups_(*session.company, session.branchCode),
      defaultBusiness_(session.companyStore)
{
}

BatchEntry::~BatchEntry() = default;

db::Table& BatchEntry::headers() const
{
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
    table.findNearest({date});
    if (table.isEmpty())
        return;
    current_ = BatchKey{session_.branchCode, table.asInteger(QStringLiteral("Num_Lote")),
                        static_cast<int>(table.asInteger(QStringLiteral("Tipo_Lote")))};
}

QDate BatchEntry::batchDate() const
{
    return current_ && headers().findKey(headerKey(*current_)) ? headers().asDate(QStringLiteral("Dt_Movim"))
                                                               : QDate();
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
    if (!current_)
        return true;
    try {
        BatchWriter writer(*session_.company, today_());
        const BatchTotals totals = writer.sumLines(*current_);
        if (totals.lineCount == 0)
            return true;
        db::Transaction unit(*session_.company);
        if (!writer.storeTotals(*current_, totals, ui_))
            return false;
        unit.commit();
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
    panel_ = EntryPanel{};
    panel_.batchNumber = from.batch.number ? QString::number(from.batch.number) : QString();
    panel_.batchType = from.batch.type ? QString::number(from.batch.type) : QString();
    panel_.date = formatDate(from.date);
    panel_.amount = formatNumberBr(from.amount);
    panel_.history = keepHistory ? from.history : QString();
    panel_.historyCode = from.historyCode ? QString::number(from.historyCode) : QString();
    panel_.business = QString::number(from.business);
    panel_.cheque = from.cheque;
    if (!costCentreEnabled())
        panel_.costCentre = sixDigits(from.business);
    focus_ = PanelField::Account;
}

bool BatchEntry::incluir()
{
    if (mode_ != Mode::Browse)
        return false;
    mode_ = Mode::Including;
    recomputeTotals(false);
    EntryLine fresh;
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
    return lineTable().findKey({current_->branch, current_->number, current_->type, lineId});
}

void BatchEntry::fillPanelFromLine()
{
    const StoredLine stored = storedLineFromRow(lineTable());
    const EntryLine& l = stored.line;
    panel_ = EntryPanel{};
    panel_.batchNumber = QString::number(l.batch.number);
    panel_.batchType = QString::number(l.batch.type);
    panel_.account = QString::number(l.account);
    panel_.customer = QString::number(l.customer);
    panel_.historyCode = l.historyCode ? QString::number(l.historyCode) : QString();
    panel_.history = l.history;
    panel_.amount = formatNumberBr(l.amount);
    panel_.side = lineTable().isNull(QStringLiteral("D_C")) ? std::nullopt : std::optional<Side>(l.side);
    panel_.document = l.document;
    panel_.date = formatDate(l.date);
    panel_.business = QString::number(l.business);
    panel_.costCentre = l.costCentre;
    panel_.cheque = l.cheque;
    panel_.verified = stored.verified;
}

bool BatchEntry::alterar(qint64 lineId)
{
    if (mode_ != Mode::Browse || !positionOnLine(lineId))
        return false;
    if (!db::processingDateGuard(*session_.company, session_.branchCode, accountingModule,
                                 lineTable().asDate(QStringLiteral("Dt_Movim")), ui_))
        return false;
    mode_ = Mode::Changing;
    recomputeTotals(false);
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
    ui_.info(message);
    focus_ = field;
    return false;
}

std::optional<BatchEntry::ParsedPanel> BatchEntry::parsePanel()
{
    ParsedPanel parsed;
    EntryLine& line = parsed.line;
    if (mode_ == Mode::Changing)
        line = storedLineFromRow(lineTable()).line;

    const auto number = typedCode(panel_.batchNumber);
    if (!number) {
        refuse(db::engine_text::notAValidInteger(panel_.batchNumber), PanelField::BatchNumber);
        return std::nullopt;
    }
    const auto type = typedCode(panel_.batchType);
    if (!type || *type > 32767) {
        refuse(db::engine_text::notAValidInteger(panel_.batchType), PanelField::BatchType);
        return std::nullopt;
    }
    line.batch = {session_.branchCode, *number, static_cast<int>(*type)};

    const QString amountText = panel_.amount.trimmed();
    const auto amount = amountText.isEmpty() ? std::optional<Money>(Money()) : Money::parse(amountText);
    if (!amount || amount->isNegative() || amount->units() % Money::UnitsPerCent != 0) {
        refuse(entry_text::invalidAmount(panel_.amount), PanelField::Amount);
        return std::nullopt;
    }
    line.amount = *amount;

    if (db::typedDateIsBlank(panel_.date)) {
        refuse(entry_text::dateBlank, PanelField::Date);
        return std::nullopt;
    }
    const auto date = parseDate(panel_.date.trimmed());
    if (!date) {
        refuse(db::engine_text::notAValidDate(panel_.date), PanelField::Date);
        return std::nullopt;
    }
    line.date = *date;

    const auto historyCode = typedCode(panel_.historyCode);
    if (!historyCode) {
        refuse(db::engine_text::notAValidInteger(panel_.historyCode), PanelField::HistoryCode);
        return std::nullopt;
    }
    line.historyCode = *historyCode;
    const auto business = typedCode(panel_.business);
    if (!business) {
        refuse(db::engine_text::notAValidInteger(panel_.business), PanelField::Business);
        return std::nullopt;
    }
    line.business = *business;
    if (!panel_.costCentre.trimmed().isEmpty()) {
        const auto costCentre = typedCode(panel_.costCentre);
        if (!costCentre) {
            refuse(db::engine_text::notAValidInteger(panel_.costCentre), PanelField::CostCentre);
            return std::nullopt;
        }
        line.costCentre = sixDigits(*costCentre);
    } else {
        line.costCentre.clear();
    }
    line.history = panel_.history;
    line.document = panel_.document;
    line.cheque = panel_.cheque;
    if (panel_.side)
        line.side = *panel_.side;
    parsed.account = typedCode(panel_.account);
    if (parsed.account)
        line.account = *parsed.account;
    parsed.counterpart = typedCode(panel_.counterpart);
    return parsed;
}

bool BatchEntry::accountExists(qint64 reducedCode) const
{
    return lookups_.accountName(reducedCode).has_value();
}

bool BatchEntry::checkBeforeSaving(const ParsedPanel& parsed)
{
    const EntryLine& line = parsed.line;
    const bool including = mode_ == Mode::Including;
    if (including && line.batch.type == reservedBatchType)
        return refuse(entry_text::reservedType, PanelField::BatchType);
    if (!db::processingDateGuard(*session_.company, session_.branchCode, accountingModule, line.date, ui_))
        return false;
    if (line.batch.number > largestBatchNumber)
        return refuse(entry_text::batchTooLarge, PanelField::BatchNumber);
    if (line.batch.number == 0)
        return refuse(entry_text::batchBlank, PanelField::BatchNumber);
    if (line.batch.type == 0)
        return refuse(entry_text::typeBlank, PanelField::BatchType);
    if (QString(panel_.account).remove(QLatin1Char(' ')).isEmpty())
        return refuse(entry_text::accountBlank, PanelField::Account);
    if (!including) {
        const session::LogContext context{lineLogTable, lineRecordText(changingLine_, storedLineFromRow(lineTable()).line),
                                          QStringLiteral("A")};
        if (!session::checkAccess(session_, ui_, changeLineFunction, context))
            return false;
    }
    if (parsed.account && *parsed.account == 0) {
        focus_ = PanelField::Account;
        return false;
    }
    if (!parsed.account || !accountExists(*parsed.account))
        return refuse(entry_text::accountMissing, PanelField::Account);
    if (!panel_.side)
        return refuse(entry_text::sideMissing, PanelField::Side);
    // A counterpart to an account that does not exist would leave a line no
    // book can place: refused here even when its box was never left.
    if (including && (!parsed.counterpart || (*parsed.counterpart != 0 && !accountExists(*parsed.counterpart))))
        return refuse(entry_text::counterpartMissing, PanelField::Counterpart);
    return true;
}

bool BatchEntry::saveUnit(const EntryLine& line, std::optional<qint64> counterpart)
{
    const bool including = mode_ == Mode::Including;
    QList<qint64> written;
    try {
        if (!including && lineTable().state() != db::Table::State::Edit
            && (!positionOnLine(changingLine_) || !db::editWithRetry(lineTable(), ui_)))
            return false;
        session::AuditInUnit audit(session_, ui_);
        db::Transaction unit(*session_.company);
        BatchWriter writer(*session_.company, today_());
        if (including) {
            written << writer.appendLine(line);
            if (counterpart && *counterpart != 0) {
                EntryLine opposite = line;
                opposite.side = entries::opposite(line.side);
                opposite.account = *counterpart;
                opposite.costCentre.clear();
                opposite.document.clear();
                written << writer.appendLine(opposite);
            }
        } else {
            storeLineFields(lineTable(), line, today_());
            lineTable().post();
            written << changingLine_;
        }
        writer.ensureHeader(line.batch, line.date, keyedOrigin);
        if (!writer.storeTotals(line.batch, writer.sumLines(line.batch), ui_))
            return false;
        audit.write(session::audit_window::batchEntry,
                    including ? session::audit_action::insert : session::audit_action::edit,
                    lineAuditText(including, line, writer.headerOrigin(line.batch), panel_.counterpart));
        unit.commit();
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
    defaultBusiness_ = line.business;
    current_ = line.batch;
    if (including) {
        startLine(line, !line.amount.isZero());
        panel_.reference = line.amount.isZero() ? line.history : QString();
    } else {
        mode_ = Mode::Browse;
        changingLine_ = 0;
        panel_ = EntryPanel{};
        focus_ = PanelField::None;
    }
    panel_.customer = QStringLiteral("0");
    const bool keep = keepsOtherAccounts(session_.branchVariant);
    panel_.otherAccount = keep ? otherAccount : QStringLiteral("0");
    panel_.counterpart = keep ? counterpartText : QString();
}

bool BatchEntry::gravar()
{
    savedLines_.clear();
    if (mode_ == Mode::Browse)
        return false;
    const auto parsed = parsePanel();
    if (!parsed || !checkBeforeSaving(*parsed))
        return false;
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
    const EntryLine line = storedLineFromRow(lineTable()).line;
    if (!db::processingDateGuard(*session_.company, session_.branchCode, accountingModule, line.date, ui_))
        return false;
    const session::LogContext context{lineLogTable, lineRecordText(lineId, line), QStringLiteral("E")};
    if (!ui_.confirm(entry_text::confirmLineDeletion))
        return false;
    if (!session::checkAccess(session_, ui_, deleteLineFunction, context))
        return false;
    try {
        if (!positionOnLine(lineId))
            return false;
        lineTable().remove();
    } catch (const std::exception& e) {
        ui_.error(failureText(e));
        return false;
    }
    return true;
}

bool BatchEntry::excluirLote()
{
    if (mode_ != Mode::Browse || !current_)
        return false;
    if (!session::checkAccess(session_, ui_, deleteBatchFunction))
        return false;
    if (!ui_.confirm(entry_text::confirmBatchDeletion) || !ui_.confirm(entry_text::allLinesGo))
        return false;
    const BatchKey key = *current_;
    const QString origin = batchOrigin();
    const QDate date = batchDate();
    const BatchTotals totals = storedTotals();
    bool headerDeleted = false;
    try {
        db::Query processing(*session_.company, QStringLiteral("Select DataProces from Filial where Filial = :Filial"));
        processing.bind(QStringLiteral("Filial"), session_.branchCode);
        processing.open();
        const QDate processingDate = processing.eof() ? QDate() : processing.asDate(QStringLiteral("DataProces"));

        session::AuditInUnit audit(session_, ui_);
        db::Transaction unit(*session_.company);
        db::Query remove(*session_.company);
        remove.setSql(QStringLiteral("Delete from Loteictb where Filial = :Filial and Num_Lote = :Lote "
                                     "and Tipo_Lote = :Tipo")
                      + (processingDate.isValid() ? QStringLiteral(" and Dt_Movim >= :Data") : QString()));
        remove.bind(QStringLiteral("Filial"), key.branch);
        remove.bind(QStringLiteral("Lote"), key.number);
        remove.bind(QStringLiteral("Tipo"), key.type);
        if (processingDate.isValid())
            remove.bind(QStringLiteral("Data"), processingDate);
        remove.exec();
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
    if (headerDeleted) {
        current_.reset();
        headers().refresh();
    }
    return true;
}

// ---- Field actions ------------------------------------------------------------

bool BatchEntry::leaveAccount()
{
    const auto code = typedCode(panel_.account);
    if (code && *code == 0)
        return true;
    if (!code || !accountExists(*code))
        return refuse(entry_text::accountMissing, PanelField::Account);
    return true;
}

bool BatchEntry::leaveCounterpart()
{
    const auto code = typedCode(panel_.counterpart);
    if (code && *code == 0)
        return true;
    if (!code || !accountExists(*code))
        return refuse(entry_text::counterpartMissing, PanelField::Counterpart);
    return true;
}

bool BatchEntry::leaveHistoryCode()
{
    const auto code = typedCode(panel_.historyCode);
    if (code && *code == 0)
        return true;
    const auto text = code ? lookups_.historyText(*code) : std::nullopt;
    if (!text)
        return refuse(entry_text::historyMissing, PanelField::HistoryCode);
    panel_.history = *text;
    return true;
}

bool BatchEntry::leaveOtherAccount()
{
    const auto code = typedCode(panel_.otherAccount);
    if (code && *code == 0)
        return true;
    const auto name = code ? lookups_.accountName(*code) : std::nullopt;
    if (!name)
        return refuse(entry_text::otherAccountMissing, PanelField::OtherAccount);
    panel_.history += QLatin1Char(' ') + *name;
    return true;
}

bool BatchEntry::leaveCustomer()
{
    const auto code = typedCode(panel_.customer);
    if (code && *code == 0)
        return true;
    const auto name = code ? lookups_.customerName(*code) : std::nullopt;
    if (!name)
        return refuse(entry_text::customerMissing, PanelField::Customer);
    panel_.history += QLatin1Char(' ') + *name;
    return true;
}

bool BatchEntry::leaveCostCentre()
{
    if (panel_.costCentre.trimmed().isEmpty())
        return true;
    const auto code = typedCode(panel_.costCentre);
    if (!code)
        return refuse(db::engine_text::notAValidInteger(panel_.costCentre), PanelField::CostCentre);
    panel_.costCentre = sixDigits(*code);
    return true;
}

bool BatchEntry::leaveBusiness()
{
    const auto code = typedCode(panel_.business);
    if (!code)
        return refuse(db::engine_text::notAValidInteger(panel_.business), PanelField::Business);
    if (!costCentreEnabled())
        panel_.costCentre = sixDigits(*code);
    return true;
}

} // namespace entries
