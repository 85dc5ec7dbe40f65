/*
 * Implements the batch entry by period on two cursors over Loteictb, both opened on the same
 * index, filter and range. browse_ holds the current line, the amount search and every lock.
 * pages_ only feeds the grid's RowWindow, so turning pages never moves the current line. open()
 * must run first, because it opens both tables. incluir, alterar, marcar and excluir act only in
 * Browse mode, and gravar acts only outside it. gravar parses the panel, runs the checks and
 * writes the line in one transaction, and afterSave then prepares the panel for the next line.
 */
#include "entries/batch_entry_by_period.h"

#include "common/dates.h"
#include "common/errors.h"
#include "common/ui_port.h"
#include "database/database.h"
#include "database/engine_error.h"
#include "database/query.h"
#include "database/record_editing.h"
#include "database/table.h"
#include "database/typed_values.h"
#include "entries/batch_writer.h"
#include "entries/entry_texts.h"
#include "entries/keyed_lines.h"
#include "session/access_check.h"
#include "session/session_context.h"

namespace entries {

namespace {

// setLineRange gives this index the branch and then a date, so Filial must be its leading field.
const QString dateIndex = QStringLiteral("Data_Lote");
// The index is zero-based, so it points at the 42nd character: 40 characters of name and a blank
// come before the code.
constexpr int codeStart = 41;  // characters 42 to 47 of a drop-down entry
constexpr int codeWidth = 6;

}  // namespace

QString allAccountsChoice()
{
    // "TODAS" and 35 blanks fill 40 characters, so the zeros sit where accountChoiceText puts a
    // code. codeOfAccountChoice then reads 0, which chooseAccount takes as every account.
    return QStringLiteral("TODAS") + QString(35, QLatin1Char(' ')) + QStringLiteral(" 000000");
}

QString accountChoiceText(const QString& name, qint64 code)
{
    // Longer names are cut to 40 characters and shorter ones padded with blanks, and the code is
    // zero-filled to six digits: code 123 becomes "000123" at characters 42 to 47.
    return name.left(40).leftJustified(40, QLatin1Char(' ')) + QLatin1Char(' ') +
           QStringLiteral("%1").arg(code, codeWidth, 10, QLatin1Char('0'));
}

std::optional<qint64> codeOfAccountChoice(const QString& choice)
{
    // mid returns fewer than six characters for a short entry, and the size check refuses those. A
    // negative number such as "-00001" is refused by the sign check.
    const QString digits = choice.mid(codeStart, codeWidth);
    bool ok = false;
    const qint64 code = digits.toLongLong(&ok);
    if (!ok || code < 0 || digits.size() != codeWidth)
        return std::nullopt;
    return code;
}

// When no clock is given, today is the system date. The "KM" test ignores case. actions_ keeps
// panel_ and focus_, which are declared before it and so already exist. The default business
// starts as the session's companyStore.
BatchEntryByPeriod::BatchEntryByPeriod(session::SessionContext& session, Ui& ui, const QString& programPath,
                                       Today today, int pageSize)
    : session_(session), ui_(ui), today_(today ? std::move(today) : Today([] { return QDate::currentDate(); })),
      hideBusiness88_(programPath.toUpper().contains(QLatin1String("KM"))),
      lookups_(*session.company, session.branchCode),
      browse_(std::make_unique<db::Table>(*session.company, QStringLiteral("Loteictb"))),
      pages_(std::make_unique<db::Table>(*session.company, QStringLiteral("Loteictb"))),
      window_(std::make_unique<RowWindow<StoredLine>>(*pages_, storedLineFromRow, pageSize)),
      actions_(panel_, focus_, lookups_, ui, session.branchVariant,
               {period_text::counterpartMissing, period_text::historyMissing}),
      defaultBusiness_(session.companyStore)
{
}

BatchEntryByPeriod::~BatchEntryByPeriod() = default;

// ---- Opening and the line filter ----------------------------------------------

// The branch is held by a range on the index's leading field Filial rather
// than by the filter "Filial = n": the engine folds such a filter into the
// index expressions and then sorts the whole table for every page. The
// filters below hold what follows "Filial = n and".

QString BatchEntryByPeriod::openingFilter() const
{
    // Lines without a business are not of business 88 and stay in sight.
    return hideBusiness88_ ? QStringLiteral("CodNegocio <> %1 or CodNegocio is null").arg(hiddenBusiness) : QString();
}

// With a first date, the range runs from that date up to today on both tables, so lines dated
// after today drop out of sight. Without one, only the branch bounds the range. Each table's old
// range is cancelled first, and the grid goes back to its first page.
void BatchEntryByPeriod::setLineRange(const std::optional<QDate>& from)
{
    const QVariantList low = from ? QVariantList{session_.branchCode, *from} : QVariantList{session_.branchCode};
    const QVariantList high = from ? QVariantList{session_.branchCode, today_()} : QVariantList{session_.branchCode};
    for (db::Table* table : {browse_.get(), pages_.get()}) {
        table->cancelRange();
        table->setRange(low, high);
    }
    window_->showStart();
}

// Both tables get the same filter, so the current line always lies among the rows the grid pages
// through.
void BatchEntryByPeriod::setLineFilter(const QString& filter)
{
    for (db::Table* table : {browse_.get(), pages_.get()})
        table->setFilter(filter);
    window_->showStart();
}

// Index and filter are set before each table opens, while the range is set after, once the tables
// are open.
void BatchEntryByPeriod::open()
{
    for (db::Table* table : {browse_.get(), pages_.get()}) {
        table->setIndexName(dateIndex);
        table->setFilter(openingFilter());
        table->open();
    }
    rereadAccounts();
    setLineRange(std::nullopt);
}

// The drop-down is rebuilt from scratch with "TODAS" first. When two accounts share a code, both
// appear in the list, but the name map keeps the last one read.
void BatchEntryByPeriod::rereadAccounts()
{
    accountFilterChoices_ = {allAccountsChoice()};
    accountNames_.clear();
    accounts_ = accountChoices(*session_.company, session_.branchCode);
    for (const ListChoice& account : std::as_const(accounts_)) {
        const qint64 code = account.code.toLongLong();
        accountFilterChoices_ << accountChoiceText(account.name, code);
        accountNames_.insert(code, account.name);
    }
}

// An entry that carries no readable code leaves the current filter as it is.
void BatchEntryByPeriod::chooseAccount(const QString& choice)
{
    const auto code = codeOfAccountChoice(choice);
    if (!code)
        return;
    setLineFilter(*code == 0 ? QString() : QStringLiteral("Cod_Reduz = ") + QString::number(*code));
}

// A text that is not a date is told and leaves the range unchanged. A blank box removes the date
// bound.
bool BatchEntryByPeriod::filterFromDate(const QString& typed)
{
    std::optional<QDate> from;
    if (!db::typedDateIsBlank(typed)) {
        from = parseDate(typed.trimmed());
        if (!from) {
            ui_.info(db::engine_text::notAValidDate(typed));
            return false;
        }
    }
    setLineRange(from);
    return true;
}

// ---- The current line ----------------------------------------------------------

bool BatchEntryByPeriod::hasCurrentLine() const
{
    // A closed table, or an empty range, has no current line.
    return browse_->active() && browse_->bookmark().isValid();
}

std::optional<StoredLine> BatchEntryByPeriod::currentLine() const
{
    if (!hasCurrentLine())
        return std::nullopt;
    return storedLineFromRow(*browse_);
}

// Only the engine's "record deleted" error is handled: the cursor moves to the first line and the
// caller learns the row is gone. Any other engine error is passed on.
bool BatchEntryByPeriod::setCurrentLine(const db::Bookmark& mark)
{
    try {
        browse_->gotoBookmark(mark);
        return true;
    } catch (const db::EngineError& e) {
        if (e.message() != db::engine_text::recordDeleted)
            throw;
        browse_->first();
        return false;
    }
}

void BatchEntryByPeriod::showCurrentLine()
{
    if (hasCurrentLine())
        window_->showAround(browse_->bookmark());
    else
        window_->showStart();
}

// This gives localizar its starting point at the first line.
void BatchEntryByPeriod::enterAmountBox()
{
    browse_->first();
}

// The amount text is checked before the current line, so a bad amount is always told. Amounts are
// compared as Money. Example: with lines of 10, 20 and 10 and the current line on the first 10,
// the search skips it, passes 20 and stops on the second 10. When no later line matches, the
// result is false at the end of the lines.
bool BatchEntryByPeriod::localizar()
{
    const auto amount = Money::parse(searchAmount_);
    if (!amount) {
        ui_.info(db::engine_text::notAValidFieldValue(searchAmount_, QStringLiteral("Valor1")));
        return false;
    }
    if (!hasCurrentLine())
        return false;
    const auto hasAmount = [&] {
        return Money::fromDouble(browse_->asDouble(QStringLiteral("Vlr_Contab"))) == *amount;
    };
    if (hasAmount()) {
        browse_->next();
        if (browse_->eof())
            return false;
    }
    for (;;) {
        if (hasAmount())
            return true;
        browse_->next();
        if (browse_->eof())
            return false;
    }
}

// When the value cannot be set, the edit is cancelled before the error goes on, so the lock is not
// kept. A failed post is cancelled as well.
bool BatchEntryByPeriod::marcar()
{
    if (mode_ != Mode::Browse || !hasCurrentLine())
        return false;
    if (!db::editWithRetry(*browse_, ui_))
        return false;
    try {
        browse_->setValue(QStringLiteral("Conferido"), !browse_->asBool(QStringLiteral("Conferido")));
    } catch (...) {
        browse_->cancel();
        throw;
    }
    if (!db::postAndSave(*browse_, ui_)) {
        browse_->cancel();
        return false;
    }
    return true;
}

// ---- Starting and ending an edit -------------------------------------------------

QList<PanelField> BatchEntryByPeriod::focusOrder() const
{
    // Verified goes just before Save in the focus order.
    QList<PanelField> order = panelFocusOrder(0);
    order.insert(order.indexOf(PanelField::Save), PanelField::Verified);
    return order;
}

// No edit is started on browse_ here. The new row is only written by saveUnit, through
// writeKeyedLine with no table.
bool BatchEntryByPeriod::incluir()
{
    if (mode_ != Mode::Browse)
        return false;
    mode_ = Mode::Including;
    EntryLine fresh;
    fresh.business = defaultBusiness_;
    panel_ = panelOfNewLine(fresh, false, !costCentreEnabled());
    focus_ = PanelField::Account;
    return true;
}

// The stored date is checked before the lock is taken, and the lock is then held until gravar or
// fechar. The counterpart and history code boxes start empty: on a change, gravar keeps the line's
// own history code and passes no counterpart.
bool BatchEntryByPeriod::alterar()
{
    if (mode_ != Mode::Browse || !hasCurrentLine())
        return false;
    if (!lineDateAllowed(session_, ui_, browse_->asDate(QStringLiteral("Dt_Movim"))))
        return false;
    if (!db::editWithRetry(*browse_, ui_))
        return false;
    mode_ = Mode::Changing;
    panel_ = panelOfStoredLine(storedLineFromRow(*browse_), !browse_->isNull(QStringLiteral("D_C")));
    panel_.counterpart.clear();
    panel_.historyCode.clear();
    focus_ = PanelField::Account;
    return true;
}

// Any pending edit is cancelled, which releases the lock alterar took.
void BatchEntryByPeriod::fechar()
{
    if (browse_->state() != db::Table::State::Browse)
        browse_->cancel();
    mode_ = Mode::Browse;
    panel_ = EntryPanel{};
    focus_ = PanelField::None;
}

bool BatchEntryByPeriod::excluir()
{
    if (mode_ != Mode::Browse || !hasCurrentLine())
        return false;
    return deleteKeyedLine(session_, ui_, *browse_);
}

// ---- Gravar -----------------------------------------------------------------------

int BatchEntryByPeriod::changeFunctionFor(const QDate& stored, const QDate& saved) const
{
    // For any other variant the result is always 66. With variant 144, a line stored 10 days ago
    // and saved with a date 70 days ago gets 66, because 70 exceeds 61. An invalid date also gets
    // 66, while a date after today counts as recent, since daysTo is then negative.
    if (session_.branchVariant != recentChangeVariant)
        return changeLineFunction;
    // Both the date the line had and the one it gets must be recent, so that
    // no line crosses the boundary under the lesser function.
    const QDate today = today_();
    const auto recent = [&](const QDate& d) { return d.isValid() && d.daysTo(today) <= recentChangeDays; };
    return recent(stored) && recent(saved) ? recentChangeFunction : changeLineFunction;
}

// Checks run in order: the line's date, the batch and account boxes, then for a change only the
// access check with its log context, and last the account side and counterpart.
bool BatchEntryByPeriod::checkBeforeSaving(const ParsedPanel& parsed)
{
    const EntryLine& line = parsed.line;
    const bool including = mode_ == Mode::Including;
    if (!lineDateAllowed(session_, ui_, line.date))
        return false;
    if (!actions_.checkBatchAndAccountBoxes(parsed))
        return false;
    if (!including) {
        const StoredLine stored = storedLineFromRow(*browse_);
        const int function = changeFunctionFor(browse_->asDate(QStringLiteral("Dt_Movim")), line.date);
        if (!session::checkAccess(session_, ui_, function, lineLogContext(stored.id, stored.line, QStringLiteral("A"))))
            return false;
    }
    return actions_.checkAccountSideAndCounterpart(parsed, including);
}

// On a change the lock is taken again if it was lost, before the transaction starts. Conferido is
// set on browse_ so that the write carries it. On an inclusion, Conferido is set by an update of
// the first saved row inside the same transaction, so the counterpart row does not get it. On any
// failure nothing is committed, savedLines_ is emptied and the message is shown.
bool BatchEntryByPeriod::saveUnit(const EntryLine& line, qint64 counterpart)
{
    const bool including = mode_ == Mode::Including;
    try {
        if (!including && browse_->state() != db::Table::State::Edit && !db::editWithRetry(*browse_, ui_))
            return false;
        db::Transaction unit(*session_.company);
        BatchWriter writer(*session_.company, today_());
        if (!including)
            browse_->setValue(QStringLiteral("Conferido"), panel_.verified);
        savedLines_ = writeKeyedLine(writer, including ? nullptr : browse_.get(), line, counterpart, today_());
        if (including && panel_.verified) {
            db::Query verified(*session_.company,
                               QStringLiteral("Update Loteictb set Conferido = :Conferido where Filial = :Filial "
                                              "and Num_Lote = :Lote and Tipo_Lote = :Tipo and Autoincremento = :Id"));
            verified.bind(QStringLiteral("Conferido"), true);
            verified.bind(QStringLiteral("Filial"), line.batch.branch);
            verified.bind(QStringLiteral("Lote"), line.batch.number);
            verified.bind(QStringLiteral("Tipo"), line.batch.type);
            verified.bind(QStringLiteral("Id"), savedLines_.first());
            verified.exec();
        }
        unit.commit();
    } catch (const std::exception& e) {
        savedLines_.clear();
        ui_.error(failureText(e));
        return false;
    }
    return true;
}

// The saved business becomes the default for the next inclusion. After an inclusion, the new line
// becomes current and the panel carries the line forward without its history code. The reference
// keeps the history only for a zero amount. A change ends in Browse mode. Either way, the
// counterpart is cleared, and the other account and customer are reset to "0".
void BatchEntryByPeriod::afterSave(const EntryLine& line)
{
    defaultBusiness_ = line.business;
    if (mode_ == Mode::Including) {
        browse_->locate({QStringLiteral("Autoincremento")}, {savedLines_.first()});
        EntryLine next = line;
        next.historyCode = 0;
        panel_ = panelOfNewLine(next, !line.amount.isZero(), !costCentreEnabled());
        panel_.reference = line.amount.isZero() ? line.history : QString();
        focus_ = PanelField::Account;
    } else {
        mode_ = Mode::Browse;
        panel_ = EntryPanel{};
        focus_ = PanelField::None;
    }
    panel_.counterpart.clear();
    panel_.otherAccount = QStringLiteral("0");
    panel_.customer = QStringLiteral("0");
}

// savedLines_ is emptied first, so a refused save reports no lines. The blank date is refused
// before parsing. The parse starts from an empty line on inclusion and from the stored line on
// change. A counterpart goes to saveUnit only on inclusion, with 0 when none was typed.
bool BatchEntryByPeriod::gravar()
{
    savedLines_.clear();
    if (mode_ == Mode::Browse)
        return false;
    if (db::typedDateIsBlank(panel_.date))
        return refuse(entry_text::dateBlank, PanelField::Date);
    const bool including = mode_ == Mode::Including;
    ParsedPanel parsed =
        parseEntryPanel(panel_, including ? EntryLine{} : storedLineFromRow(*browse_).line, session_.branchCode);
    if (parsed.refusal)
        return refuse(parsed.refusal->message, parsed.refusal->field);
    // The history code box only brings a text: the line keeps its own code.
    parsed.line.historyCode = including ? 0 : storedLineFromRow(*browse_).line.historyCode;
    if (!checkBeforeSaving(parsed))
        return false;
    if (!saveUnit(parsed.line, including ? parsed.counterpart.value_or(0) : 0))
        return false;
    afterSave(parsed.line);
    return true;
}

}  // namespace entries
