/*
 * Runs the chart-of-accounts register. It opens Contas filtered to the session's branch, browses
 * and searches it in four orders and edits one row at a time. Its actions include, change, delete,
 * print and clone accounts. Row keeping goes through browser_, which owns the table after open and
 * gets three callables: read a row's reduced code, locate a row by code, and list the grid rows
 * through listRows. page_ and mode_ ("I" after incluir, "A" after alterar) tell controls() which
 * actions apply, and the edit setters set changedByUser_, which decides whether a pending row is
 * posted or dropped. close saves or drops the pending row and then normalises every account of the
 * branch.
 */
#include "chart/account_register.h"

#include "chart/account_code.h"
#include "chart/account_depreciation.h"
#include "chart/account_normalisation.h"
#include "common/dates.h"
#include "common/ui_port.h"
#include "database/branch_filter.h"
#include "database/data_services.h"
#include "database/engine_error.h"
#include "database/query.h"
#include "database/table.h"
#include "database/typed_values.h"
#include "registers/register_clone.h"
#include "session/access_check.h"
#include "session/audit_log.h"
#include "session/audit_log_texts.h"
#include "session/permissions.h"
#include "session/session_context.h"

#include <QHash>

namespace chart {

namespace {

const QString contasTable = QStringLiteral("Contas");
const QString contasFile = QStringLiteral("Contas.DB");
const QString reducedCodeField = QStringLiteral("Cod_Reduz");
const QString cloneKeyNames = QStringLiteral("Filial|Cod_Reduz");

// Function numbers passed to checkAccess before a deletion and before saving a change to an
// existing account.
constexpr int deleteAccountFunction = 64;
constexpr int changeAccountFunction = 65;
// Compared with the raw typed text, spaces included, so "   12  " (seven characters) is refused.
constexpr int maxReducedCodeLength = 6;

namespace text {
const QString codeTooLong = QStringLiteral("Codigo da conta limitado a 6 caracteres. Verifique");
const QString confirmDeletion = QStringLiteral("Confirma exclusao da conta ?");
const QString closesToApply = QStringLiteral("Para concluir esta alteração, a tela será fechada!!!");
}  // namespace text

// A key text as the engine compares it: a null text would be bound as
// NULL, which no row's key is at or after.
QString keyText(const QString& text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

// The message gravar shows when an inclusion has no reduced code typed.
QString valueRequired(const QString& field)
{
    return QStringLiteral("Field '%1' must have a value").arg(field);
}

}  // namespace

// The grid is read through a second cursor, so that the table stays on its
// row.
AccountRegister::AccountRegister(session::SessionContext& session, Ui& ui, Clock clock)
    : session_(session), ui_(ui), clock_(std::move(clock)),
      browser_([](const db::Table& t) { return t.asInteger(reducedCodeField); },
               [](db::Table& t, qint64 code) { return t.locate({reducedCodeField}, {code}); },
               [this](db::Table& t) { return listRows(t); })
{
}

AccountRegister::~AccountRegister() = default;

QDate AccountRegister::today() const
{
    // An empty clock falls back to the system date; the result stamps DataCad and DataManutencao.
    return clock_ ? clock_() : QDate::currentDate();
}

QStringList AccountRegister::searchOrderNames()
{
    return {QStringLiteral("Nome"), QStringLiteral("Codigo"), QStringLiteral("Classificacao"),
            QStringLiteral("Demonstrativo")};
}

QString AccountRegister::indexOf(SearchOrder order) const
{
    switch (order) {
    case SearchOrder::Nome:
        return QStringLiteral("Descricao");
    case SearchOrder::Codigo:
        // The empty index name is the one normaliseBranchAccounts also sets to walk in
        // reduced-code order.
        return QString();
    case SearchOrder::Classificacao:
        return QStringLiteral("Niveis");
    case SearchOrder::Demonstrativo:
        return QStringLiteral("Niveis demonstrativo");
    }
    // Reached only for a value outside the four cases, which then gets the empty index name.
    return QString();
}

// ---------------------------------------------------------------- opening and closing

void AccountRegister::open()
{
    // The table is filtered to the branch before it opens, and browser_ takes it only after the
    // other state has been reset.
    auto contas = std::make_unique<db::Table>(*session_.company, contasTable);
    db::restrictToBranch(*contas, session_.branchCode);
    // Every open starts in name order on the browse page, with no mode and with grid-layout saving
    // back on.
    order_ = SearchOrder::Nome;
    contas->setIndexName(indexOf(order_));
    contas->open();
    referential_ = std::make_unique<db::Table>(*session_.company, QStringLiteral("ContasReferencial"));
    referential_->open();
    page_ = Page::Browse;
    mode_.clear();
    savesGridLayout_ = true;
    browser_.open(std::move(contas));
}

bool AccountRegister::isOpen() const
{
    return browser_.isOpen();
}

bool AccountRegister::savePendingRow()
{
    if (!editing())
        return true;
    // A row the user never touched is cancelled rather than posted; an inclusion left with
    // incluir's defaults is therefore never saved.
    if (!changedByUser_) {
        browser_.cancelEdited();
        return true;
    }
    return browser_.postEdited(ui_);
}

bool AccountRegister::close()
{
    if (!isOpen())
        return true;
    // If the post fails, close refuses and the register stays open on the edit page.
    if (!savePendingRow())
        return false;
    page_ = Page::Browse;
    // The referential table is released first, so lookups during the closing walk give empty
    // names.
    referential_.reset();
    // An engine error in the closing walk is shown but does not stop the close; browser_ is still
    // closed.
    try {
        normaliseBranchAccounts(contas(), ui_);
    } catch (const db::EngineError& e) {
        ui_.error(e.message());
    }
    browser_.close();
    return true;
}

void AccountRegister::gridLayoutReset()
{
    // Stays off until the next open, which sets it back on.
    savesGridLayout_ = false;
    ui_.info(text::closesToApply);
}

// ---------------------------------------------------------------- state

AccountRegister::Controls AccountRegister::controls() const
{
    Controls c;
    if (!isOpen())
        return c;
    // On the edit page only save and cancel apply; the reduced code can be edited only while
    // including.
    if (page_ == Page::Edit) {
        c.gravar = c.cancelar = true;
        c.reducedCodeEditable = mode_ == QLatin1String("I");
        return c;
    }
    // Include, print and close always apply on the browse page, while change, delete and clone
    // need a current row.
    const bool hasAccount = currentRow() >= 0;
    c.incluir = c.imprimir = c.fechar = true;
    c.alterar = c.excluir = c.clone = hasAccount;
    return c;
}

qint64 AccountRegister::currentCode() const
{
    // Gives 0 both when the register is closed and when the code is null; incluir reads that 0 as
    // no row to return to.
    if (!isOpen() || contas().isNull(reducedCodeField))
        return 0;
    return contas().asInteger(reducedCodeField);
}

QList<AccountGridRow> AccountRegister::listRows(const db::Table& contas) const
{
    QList<AccountGridRow> rows;
    // A second cursor with the same filter and index, so the table's own position is never moved
    // by listing.
    db::Table reader(*session_.company, contasTable);
    reader.setFilter(contas.filter());
    reader.setIndexName(contas.indexName());
    reader.open();
    const QList<AccountGridColumn>& columns = accountGridColumns();
    // Names are cached per listing, so each distinct referential account is looked up once however
    // many rows share it.
    QHash<QString, QString> referentialNames;
    for (; !reader.eof(); reader.next()) {
        AccountGridRow row;
        row.code = reader.asInteger(reducedCodeField);
        for (const AccountGridColumn& column : columns) {
            if (!column.field.isEmpty()) {
                // Cells follow the column order of accountGridColumns, so cell i belongs to column
                // i.
                row.cells << reader.value(column.field);
                continue;
            }
            const QString account = reader.asString(QStringLiteral("ContaReferencialSped"));
            if (!referentialNames.contains(account))
                referentialNames.insert(account, referentialAccountName(account));
            row.cells << referentialNames.value(account);
        }
        rows << row;
    }
    return rows;
}

void AccountRegister::showBrowsePage()
{
    page_ = Page::Browse;
    // Leaving the edit page drops the failed-field mark and the user-change flag, ready for the
    // next edit.
    focusField_.clear();
    changedByUser_ = false;
}

// ---------------------------------------------------------------- search

void AccountRegister::setSearchOrder(SearchOrder order)
{
    // Refused while editing, so the index never changes under a row being edited.
    if (!isOpen() || editing())
        return;
    order_ = order;
    contas().setIndexName(indexOf(order));
    browser_.reload();
}

void AccountRegister::search(const QString& typed)
{
    if (!isOpen() || editing())
        return;
    // Every key starts with the session's branch code, followed by the parts of the chosen order.
    QVariantList key{session_.branchCode};
    switch (order_) {
    case SearchOrder::Nome:
        key << keyText(typed);
        break;
    case SearchOrder::Codigo: {
        // A blank code goes to the first row instead of searching.
        if (typed.trimmed().isEmpty()) {
            contas().first();
            browser_.followTable();
            return;
        }
        const std::optional<qlonglong> code = db::typedInteger(typed);
        // A code that is no integer shows the error and leaves the position where it was.
        if (!code) {
            ui_.error(db::engine_text::notAValidInteger(typed));
            return;
        }
        key << *code;
        break;
    }
    case SearchOrder::Classificacao:
        // QString::mid returns a null text past the end, so "0100201" gives "01", "002", "01" and
        // three null parts; keyText turns those into empty texts so the nearest search still
        // matches.
        for (const QString& part : splitClassification(typed, 6))
            key << keyText(part);
        break;
    case SearchOrder::Demonstrativo:
        for (const QString& part : splitStatementGrouping(typed))
            key << keyText(part);
        break;
    }
    // Moves to the nearest row at or after the key; browser_ then follows the table to that row.
    contas().findNearest(key);
    browser_.followTable();
}

// ---------------------------------------------------------------- edit page

QVariant AccountRegister::value(const QString& field) const
{
    if (!isOpen())
        return {};
    return contas().value(field);
}

QString AccountRegister::text(const QString& field) const
{
    if (!isOpen())
        return {};
    return contas().asString(field);
}

void AccountRegister::setValue(const QString& field, const QVariant& value)
{
    if (!editing())
        return;
    // An engine error is shown and changedByUser_ stays as it was, so a refused value does not
    // count as a change.
    try {
        contas().setValue(field, value);
        changedByUser_ = true;
    } catch (const db::EngineError& e) {
        ui_.error(e.message());
    }
}

bool AccountRegister::setTypedNumber(const QString& field, const QString& typed)
{
    // A blank entry stores null, not zero.
    if (typed.trimmed().isEmpty()) {
        setValue(field, QVariant());
        return true;
    }
    const std::optional<qlonglong> number = db::typedInteger(typed);
    if (!number) {
        ui_.error(db::engine_text::notAValidInteger(typed));
        return false;
    }
    setValue(field, *number);
    return true;
}

bool AccountRegister::setTypedAcquisitionDate(const QString& typed)
{
    const QString field = QStringLiteral("Data_Aquis");
    // A blank date stores null rather than being parsed.
    if (db::typedDateIsBlank(typed)) {
        setValue(field, QVariant());
        return true;
    }
    const std::optional<QDate> day = parseDate(typed);
    if (!day) {
        ui_.error(db::engine_text::notAValidDate(typed));
        return false;
    }
    setValue(field, *day);
    return true;
}

const QList<AccountFlag>& AccountRegister::flags()
{
    // The third member says how the flag is stored: true as a boolean, false as the texts "S" and
    // "N".
    static const QList<AccountFlag> all{
        {QStringLiteral("CreditaIcms"), QStringLiteral("Credita Icms"), true},
        {QStringLiteral("CreditaIpi"), QStringLiteral("Credita Ipi"), true},
        {QStringLiteral("BALANCETE"), QStringLiteral("Balancete"), false},
        {QStringLiteral("SAIBALANCO"), QStringLiteral("Balanço"), false},
        {QStringLiteral("SAIDEMO"), QStringLiteral("Demonstrativo"), false},
    };
    return all;
}

bool AccountRegister::flag(const QString& field) const
{
    const QVariant stored = value(field);
    // Reads either storage: a boolean as it is, otherwise only "S" is on, so "N", null or any
    // other text is off.
    return stored.typeId() == QMetaType::Bool ? stored.toBool() : stored.toString() == QLatin1String("S");
}

void AccountRegister::setFlag(const QString& field, bool on)
{
    // A field that is not among the flags is ignored.
    for (const AccountFlag& f : flags()) {
        if (f.field == field)
            setValue(field, f.logical ? QVariant(on) : QVariant(on ? QStringLiteral("S") : QStringLiteral("N")));
    }
}

void AccountRegister::setReducedCodeText(const QString& typed)
{
    if (!editing() || mode_ != QLatin1String("I"))
        return;
    // The raw text is kept for gravar's checks; a non-blank text that is no number, such as "12a",
    // leaves the previous code in the field while gravar refuses the text.
    reducedCodeText_ = typed;
    changedByUser_ = true;
    bool ok = false;
    const qlonglong code = typed.trimmed().toLongLong(&ok);
    if (ok)
        contas().setValue(reducedCodeField, code);
    else if (typed.trimmed().isEmpty())
        contas().clear(reducedCodeField);
}

void AccountRegister::usefulLifeLeft()
{
    if (!editing())
        return;
    // Recomputes both values from the life: 60 months gives a rate of 20.0. With an invalid
    // acquisition date the end month is cleared but the rate is still set.
    const int life = static_cast<int>(contas().asInteger(QStringLiteral("VidaUtil")));
    const QString endMonth = depreciationEndMonth(contas().asDate(QStringLiteral("Data_Aquis")), life);
    contas().setValue(QStringLiteral("AnoMesFimDepr"), endMonth.isEmpty() ? QVariant() : QVariant(endMonth));
    contas().setValue(QStringLiteral("PercDeprAno"), annualDepreciationRate(life));
}

void AccountRegister::acquisitionDateLeft()
{
    if (!editing())
        return;
    const QDate acquired = contas().asDate(QStringLiteral("Data_Aquis"));
    // Unlike usefulLifeLeft, an invalid date returns early and leaves the stored end month as it
    // was.
    if (!acquired.isValid())
        return;
    const int life = static_cast<int>(contas().asInteger(QStringLiteral("VidaUtil")));
    contas().setValue(QStringLiteral("AnoMesFimDepr"), depreciationEndMonth(acquired, life));
}

// ---------------------------------------------------------------- actions

bool AccountRegister::incluir()
{
    if (!isOpen() || editing())
        return false;
    if (!session::permissionAllowsAction(session_, ui_, session::permission_names::includeAccount))
        return false;
    mode_ = QStringLiteral("I");

    // The highest reduced code of the branch: the last row in code order.
    db::Table& table = contas();
    // Code order is used only to read the highest code; the chosen order is then restored and the
    // previous row found again, unless there was none (code 0).
    const qint64 previous = currentCode();
    table.setIndexName(indexOf(SearchOrder::Codigo));
    table.last();
    const qint64 highest = currentCode();
    table.setIndexName(indexOf(order_));
    if (previous != 0)
        browser_.positionOn(previous);

    // With an empty branch the highest code is 0, so the first account gets 1; a highest code of
    // 57 gives 58.
    const qint64 next = highest + 1;
    browser_.startInserting();
    table.setValue(QStringLiteral("Filial"), session_.branchCode);
    table.setValue(reducedCodeField, next);
    table.setValue(QStringLiteral("DataCad"), today());
    table.setValue(QStringLiteral("DataManutencao"), today());
    table.setValue(QStringLiteral("CreditaIcms"), false);
    table.setValue(QStringLiteral("CreditaIpi"), false);
    // The text mirrors the default code, so gravar validates "58" unless the user types another.
    reducedCodeText_ = QString::number(next);
    // The defaults above are not a user change, so closing without typing drops the new row.
    changedByUser_ = false;
    focusField_.clear();
    page_ = Page::Edit;
    return true;
}

bool AccountRegister::alterar()
{
    if (!browser_.canActOnCurrentRow())
        return false;
    if (!session::permissionAllowsAction(session_, ui_, session::permission_names::editAccount))
        return false;
    mode_ = QStringLiteral("A");
    // The row the table stands on; one held elsewhere is refused at once.
    if (!browser_.editTableRow(ui_, registers::HeldRow::Refuse))
        return false;
    // Null flags get false, so the edit page has a boolean to show; this does not count as a user
    // change.
    for (const QString& field : {QStringLiteral("CreditaIcms"), QStringLiteral("CreditaIpi")})
        if (contas().isNull(field))
            contas().setValue(field, false);
    reducedCodeText_ = contas().asString(reducedCodeField);
    changedByUser_ = false;
    focusField_.clear();
    page_ = Page::Edit;
    return true;
}

bool AccountRegister::reducedCodeTypedIsValid()
{
    // The length check applies in both modes; the checks after it concern only inclusion.
    if (reducedCodeText_.size() > maxReducedCodeLength) {
        ui_.info(text::codeTooLong);
        return false;
    }
    if (mode_ != QLatin1String("I"))
        return true;
    const QString typed = reducedCodeText_.trimmed();
    if (typed.isEmpty()) {
        ui_.error(valueRequired(reducedCodeField));
        return false;
    }
    if (!db::typedInteger(typed)) {
        ui_.error(db::engine_text::notAValidInteger(reducedCodeText_));
        return false;
    }
    return true;
}

bool AccountRegister::gravar()
{
    if (!editing())
        return false;
    focusField_.clear();
    if (!reducedCodeTypedIsValid()) {
        // focusField_ names the field that failed, for the edit page to return to.
        focusField_ = reducedCodeField;
        return false;
    }
    // Inclusion is judged from the table's state, not from mode_.
    const bool including = contas().state() == db::Table::State::Insert;
    // Only a change to an existing account asks checkAccess; an inclusion was already
    // permission-checked in incluir.
    if (!including && !session::checkAccess(session_, ui_, changeAccountFunction))
        return false;
    contas().setValue(QStringLiteral("DataManutencao"), today());
    if (!browser_.postEdited(ui_))
        return false;
    // The audit entry is written only after the post succeeds, and it reads the saved row.
    writeAudit(including ? session::audit_action::insert : session::audit_action::edit,
               including ? session::AuditChange::Inclusion : session::AuditChange::Edit);
    showBrowsePage();
    // Reloads the grid, so that it shows the saved row in the current order.
    browser_.reload();
    return true;
}

bool AccountRegister::cancelar()
{
    // If the cancel fails, the edit page stays as it is.
    if (!browser_.cancelEdited())
        return false;
    showBrowsePage();
    browser_.followTable();
    return true;
}

bool AccountRegister::excluir()
{
    if (!browser_.canActOnCurrentRow() || contas().isEmpty())
        return false;
    if (!session::permissionAllowsAction(session_, ui_, session::permission_names::deleteAccount))
        return false;
    if (!session::checkAccess(session_, ui_, deleteAccountFunction))
        return false;
    if (!ui_.confirm(text::confirmDeletion))
        return false;
    // The row is locked first, so that the audit entry is never written for
    // a deletion another workstation prevents.
    if (!registers::editOrShowRefusal(contas(), ui_))
        return false;
    writeAudit(session::audit_action::remove, session::AuditChange::Deletion);
    try {
        // On an engine error the edit taken for the lock is cancelled and the error shown; the
        // audit entry above has already been written.
        contas().remove();
    } catch (const db::EngineError& e) {
        contas().cancel();
        ui_.error(e.message());
        return false;
    }
    browser_.reload();
    return true;
}

bool AccountRegister::imprimir()
{
    if (!isOpen() || editing())
        return false;
    // Returns only whether printing is permitted; nothing is printed here.
    return session::permissionAllowsAction(session_, ui_, session::permission_names::printChart);
}

bool AccountRegister::cloneCurrent(registers::CompanyPicker& picker)
{
    if (!browser_.canActOnCurrentRow())
        return false;
    // The values follow cloneKeyNames' order, joined by '|': branch 1 and code 42 give "1|42".
    const QString keyValues =
        contas().asString(QStringLiteral("Filial")) + QLatin1Char('|') + contas().asString(reducedCodeField);
    return registers::cloneRegisterRow(session_, ui_, picker, cloneKeyNames, keyValues, true, false, contasFile);
}

void AccountRegister::writeAudit(const QString& action, session::AuditChange change)
{
    // The text is built from the current row, so callers run this while the audited row is still
    // current.
    const QString logText = session::accountAuditText(change, session::AccountAuditFields::fromRow(contas()));
    session::writeAuditLog(session_, ui_, session::audit_window::accounts, action, logText);
}

// ---------------------------------------------------------------- drop-downs

QList<CodeChoice> AccountRegister::levelChoices(int level) const
{
    QList<CodeChoice> choices;
    // Only levels 1 to 8 have a Conniv table; any other level gives no choices.
    if (level < 1 || level > static_cast<int>(accountLevelWidths.size()))
        return choices;
    const QString n = QString::number(level);
    db::Query query(*session_.company);
    // Level 3 gives "Select Nivel3,Descric3", "From Conniv3", then the branch filter and "Order By
    // Descric3", with the branch bound as a parameter.
    query.setSql(QStringList{QStringLiteral("Select Nivel%1,Descric%1").arg(n), QStringLiteral("From Conniv%1").arg(n),
                             QStringLiteral("Where Filial = :Filial"), QStringLiteral("Order By Descric%1").arg(n)}
                     .join(QLatin1Char('\n')));
    query.bind(QStringLiteral("Filial"), session_.branchCode);
    query.open();
    for (; !query.eof(); query.next())
        choices.append({query.asString(QStringLiteral("Nivel") + n), query.asString(QStringLiteral("Descric") + n)});
    return choices;
}

QList<CodeChoice> AccountRegister::costCentres() const
{
    QList<CodeChoice> choices;
    db::Table centcust(*session_.company, QStringLiteral("Centcust"));
    db::restrictToBranch(centcust, session_.branchCode);
    // The branch's cost centres come in the order of the "Nome" index.
    centcust.setIndexName(QStringLiteral("Nome"));
    centcust.open();
    for (; !centcust.eof(); centcust.next())
        choices.append(
            {centcust.asString(QStringLiteral("Cod_CCusto")), centcust.asString(QStringLiteral("Desc_Custo"))});
    return choices;
}

QString AccountRegister::referentialAccountName(const QString& account) const
{
    // The result is empty when the register is not open, for a blank account, and for an account
    // that is not found.
    if (!referential_ || account.trimmed().isEmpty())
        return {};
    return referential_->findKey({account}) ? referential_->asString(QStringLiteral("Nome")) : QString();
}

}  // namespace chart
