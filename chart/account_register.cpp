#include "chart/account_register.h"

#include "chart/account_code.h"
#include "chart/account_depreciation.h"
#include "chart/account_normalisation.h"
#include "registers/register_clone.h"
#include "common/dates.h"
#include "common/ui_port.h"
#include "database/branch_filter.h"
#include "database/data_services.h"
#include "database/engine_error.h"
#include "database/query.h"
#include "database/table.h"
#include "database/typed_values.h"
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

constexpr int deleteAccountFunction = 64;
constexpr int changeAccountFunction = 65;
constexpr int maxReducedCodeLength = 6;

namespace text {
const QString codeTooLong = QStringLiteral("Codigo da conta limitado a 6 caracteres. Verifique");
const QString confirmDeletion = QStringLiteral("Confirma exclusao da conta ?");
const QString closesToApply = QStringLiteral("Para concluir esta alteração, a tela será fechada!!!");
} // namespace text

// A key text as the engine compares it: a null text would be bound as
// NULL, which no row's key is at or after.
QString keyText(const QString& text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

QString valueRequired(const QString& field)
{
    return QStringLiteral("Field '%1' must have a value").arg(field);
}

} // namespace

AccountRegister::AccountRegister(session::SessionContext& session, Ui& ui, Clock clock)
    : session_(session), ui_(ui), clock_(std::move(clock))
{
}

AccountRegister::~AccountRegister() = default;

QDate AccountRegister::today() const
{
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
        return QString();
    case SearchOrder::Classificacao:
        return QStringLiteral("Niveis");
    case SearchOrder::Demonstrativo:
        return QStringLiteral("Niveis demonstrativo");
    }
    return QString();
}

// ---------------------------------------------------------------- opening and closing

void AccountRegister::open()
{
    contas_ = std::make_unique<db::Table>(*session_.company, contasTable);
    db::restrictToBranch(*contas_, session_.branchCode);
    order_ = SearchOrder::Nome;
    contas_->setIndexName(indexOf(order_));
    contas_->open();
    referential_ = std::make_unique<db::Table>(*session_.company, QStringLiteral("ContasReferencial"));
    referential_->open();
    page_ = Page::Browse;
    mode_.clear();
    savesGridLayout_ = true;
    reloadRows();
}

bool AccountRegister::isOpen() const
{
    return contas_ && contas_->active();
}

bool AccountRegister::savePendingRow()
{
    if (!editing())
        return true;
    if (!changedByUser_) {
        contas_->cancel();
        return true;
    }
    return db::postAndSave(*contas_, ui_);
}

bool AccountRegister::close()
{
    if (!contas_)
        return true;
    if (!savePendingRow())
        return false;
    page_ = Page::Browse;
    referential_.reset();
    try {
        normaliseBranchAccounts(*contas_, ui_);
    } catch (const db::EngineError& e) {
        ui_.error(e.message());
    }
    contas_.reset();
    rows_.clear();
    currentRow_ = -1;
    return true;
}

void AccountRegister::gridLayoutReset()
{
    savesGridLayout_ = false;
    ui_.info(text::closesToApply);
}

// ---------------------------------------------------------------- state

bool AccountRegister::editing() const
{
    return contas_ && (contas_->state() == db::Table::State::Edit || contas_->state() == db::Table::State::Insert);
}

AccountRegister::Controls AccountRegister::controls() const
{
    Controls c;
    if (!isOpen())
        return c;
    if (page_ == Page::Edit) {
        c.gravar = c.cancelar = true;
        c.reducedCodeEditable = mode_ == QLatin1String("I");
        return c;
    }
    const bool hasAccount = currentRow_ >= 0;
    c.incluir = c.imprimir = c.fechar = true;
    c.alterar = c.excluir = c.clone = hasAccount;
    return c;
}

qint64 AccountRegister::currentCode() const
{
    if (!isOpen() || contas_->isNull(reducedCodeField))
        return 0;
    return contas_->asInteger(reducedCodeField);
}

void AccountRegister::reloadRows()
{
    rows_.clear();
    db::Table reader(*session_.company, contasTable);
    reader.setFilter(contas_->filter());
    reader.setIndexName(contas_->indexName());
    reader.open();
    const QList<AccountGridColumn>& columns = accountGridColumns();
    QHash<QString, QString> referentialNames;
    for (; !reader.eof(); reader.next()) {
        AccountGridRow row;
        row.code = reader.asInteger(reducedCodeField);
        for (const AccountGridColumn& column : columns) {
            if (!column.field.isEmpty()) {
                row.cells << reader.value(column.field);
                continue;
            }
            const QString account = reader.asString(QStringLiteral("ContaReferencialSped"));
            if (!referentialNames.contains(account))
                referentialNames.insert(account, referentialAccountName(account));
            row.cells << referentialNames.value(account);
        }
        rows_ << row;
    }
    syncCurrentRow();
}

void AccountRegister::syncCurrentRow()
{
    currentRow_ = -1;
    const qint64 code = currentCode();
    if (code == 0 && contas_->isNull(reducedCodeField))
        return;
    for (int i = 0; i < rows_.size(); ++i)
        if (rows_[i].code == code) {
            currentRow_ = i;
            return;
        }
}

void AccountRegister::positionOnCode(qint64 code)
{
    contas_->locate({reducedCodeField}, {code});
    syncCurrentRow();
}

void AccountRegister::setCurrentRow(int index)
{
    if (!isOpen() || editing() || index < 0 || index >= rows_.size())
        return;
    positionOnCode(rows_[index].code);
}

void AccountRegister::showBrowsePage()
{
    page_ = Page::Browse;
    focusField_.clear();
    changedByUser_ = false;
}

// ---------------------------------------------------------------- search

void AccountRegister::setSearchOrder(SearchOrder order)
{
    if (!isOpen() || editing())
        return;
    order_ = order;
    contas_->setIndexName(indexOf(order));
    reloadRows();
}

void AccountRegister::search(const QString& typed)
{
    if (!isOpen() || editing())
        return;
    QVariantList key{session_.branchCode};
    switch (order_) {
    case SearchOrder::Nome:
        key << keyText(typed);
        break;
    case SearchOrder::Codigo: {
        if (typed.trimmed().isEmpty()) {
            contas_->first();
            syncCurrentRow();
            return;
        }
        const std::optional<qlonglong> code = db::typedInteger(typed);
        if (!code) {
            ui_.error(db::engine_text::notAValidInteger(typed));
            return;
        }
        key << *code;
        break;
    }
    case SearchOrder::Classificacao:
        for (const QString& part : splitClassification(typed, 6))
            key << keyText(part);
        break;
    case SearchOrder::Demonstrativo:
        for (const QString& part : splitStatementGrouping(typed))
            key << keyText(part);
        break;
    }
    contas_->findNearest(key);
    syncCurrentRow();
}

// ---------------------------------------------------------------- edit page

QVariant AccountRegister::value(const QString& field) const
{
    if (!isOpen())
        return {};
    return contas_->value(field);
}

QString AccountRegister::text(const QString& field) const
{
    if (!isOpen())
        return {};
    return contas_->asString(field);
}

void AccountRegister::setValue(const QString& field, const QVariant& value)
{
    if (!editing())
        return;
    try {
        contas_->setValue(field, value);
        changedByUser_ = true;
    } catch (const db::EngineError& e) {
        ui_.error(e.message());
    }
}

bool AccountRegister::setTypedNumber(const QString& field, const QString& typed)
{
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

void AccountRegister::setReducedCodeText(const QString& typed)
{
    if (!editing() || mode_ != QLatin1String("I"))
        return;
    reducedCodeText_ = typed;
    changedByUser_ = true;
    bool ok = false;
    const qlonglong code = typed.trimmed().toLongLong(&ok);
    if (ok)
        contas_->setValue(reducedCodeField, code);
    else if (typed.trimmed().isEmpty())
        contas_->clear(reducedCodeField);
}

void AccountRegister::usefulLifeLeft()
{
    if (!editing())
        return;
    const int life = static_cast<int>(contas_->asInteger(QStringLiteral("VidaUtil")));
    const QString endMonth = depreciationEndMonth(contas_->asDate(QStringLiteral("Data_Aquis")), life);
    contas_->setValue(QStringLiteral("AnoMesFimDepr"), endMonth.isEmpty() ? QVariant() : QVariant(endMonth));
    contas_->setValue(QStringLiteral("PercDeprAno"), annualDepreciationRate(life));
}

void AccountRegister::acquisitionDateLeft()
{
    if (!editing())
        return;
    const QDate acquired = contas_->asDate(QStringLiteral("Data_Aquis"));
    if (!acquired.isValid())
        return;
    const int life = static_cast<int>(contas_->asInteger(QStringLiteral("VidaUtil")));
    contas_->setValue(QStringLiteral("AnoMesFimDepr"), depreciationEndMonth(acquired, life));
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
    const qint64 previous = currentCode();
    contas_->setIndexName(indexOf(SearchOrder::Codigo));
    contas_->last();
    const qint64 highest = currentCode();
    contas_->setIndexName(indexOf(order_));
    if (previous != 0)
        positionOnCode(previous);

    const qint64 next = highest + 1;
    contas_->insert();
    contas_->setValue(QStringLiteral("Filial"), session_.branchCode);
    contas_->setValue(reducedCodeField, next);
    contas_->setValue(QStringLiteral("DataCad"), today());
    contas_->setValue(QStringLiteral("DataManutencao"), today());
    contas_->setValue(QStringLiteral("CreditaIcms"), false);
    contas_->setValue(QStringLiteral("CreditaIpi"), false);
    reducedCodeText_ = QString::number(next);
    changedByUser_ = false;
    focusField_.clear();
    page_ = Page::Edit;
    return true;
}

bool AccountRegister::alterar()
{
    if (!isOpen() || editing() || currentRow_ < 0)
        return false;
    if (!session::permissionAllowsAction(session_, ui_, session::permission_names::editAccount))
        return false;
    mode_ = QStringLiteral("A");
    try {
        contas_->edit();
    } catch (const db::EngineError& e) {
        ui_.error(e.message());
        return false;
    }
    for (const QString& field : {QStringLiteral("CreditaIcms"), QStringLiteral("CreditaIpi")})
        if (contas_->isNull(field))
            contas_->setValue(field, false);
    reducedCodeText_ = contas_->asString(reducedCodeField);
    changedByUser_ = false;
    focusField_.clear();
    page_ = Page::Edit;
    return true;
}

bool AccountRegister::reducedCodeTypedIsValid()
{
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
        focusField_ = reducedCodeField;
        return false;
    }
    const bool including = contas_->state() == db::Table::State::Insert;
    if (!including && !session::checkAccess(session_, ui_, changeAccountFunction))
        return false;
    contas_->setValue(QStringLiteral("DataManutencao"), today());
    if (!db::postAndSave(*contas_, ui_))
        return false;
    writeAudit(including ? session::audit_action::insert : session::audit_action::edit,
               including ? session::AuditChange::Inclusion : session::AuditChange::Edit);
    showBrowsePage();
    reloadRows();
    return true;
}

bool AccountRegister::cancelar()
{
    if (!editing())
        return false;
    contas_->cancel();
    showBrowsePage();
    syncCurrentRow();
    return true;
}

bool AccountRegister::excluir()
{
    if (!isOpen() || editing() || contas_->isEmpty() || currentRow_ < 0)
        return false;
    if (!session::permissionAllowsAction(session_, ui_, session::permission_names::deleteAccount))
        return false;
    if (!session::checkAccess(session_, ui_, deleteAccountFunction))
        return false;
    if (!ui_.confirm(text::confirmDeletion))
        return false;
    // The row is locked first, so that the audit entry is never written for
    // a deletion another workstation prevents.
    try {
        contas_->edit();
    } catch (const db::EngineError& e) {
        ui_.error(e.message());
        return false;
    }
    writeAudit(session::audit_action::remove, session::AuditChange::Deletion);
    try {
        contas_->remove();
    } catch (const db::EngineError& e) {
        contas_->cancel();
        ui_.error(e.message());
        return false;
    }
    reloadRows();
    return true;
}

bool AccountRegister::imprimir()
{
    if (!isOpen() || editing())
        return false;
    return session::permissionAllowsAction(session_, ui_, session::permission_names::printChart);
}

bool AccountRegister::cloneCurrent(registers::CompanyPicker& picker)
{
    if (!isOpen() || editing() || currentRow_ < 0)
        return false;
    const QString keyValues = contas_->asString(QStringLiteral("Filial")) + QLatin1Char('|') +
                              contas_->asString(reducedCodeField);
    return registers::cloneRegisterRow(session_, ui_, picker, cloneKeyNames, keyValues, true, false, contasFile);
}

void AccountRegister::writeAudit(const QString& action, session::AuditChange change)
{
    const QString logText = session::accountAuditText(change, session::AccountAuditFields::fromRow(*contas_));
    session::writeAuditLog(session_, ui_, session::audit_window::accounts, action, logText);
}

// ---------------------------------------------------------------- drop-downs

QList<CodeChoice> AccountRegister::levelChoices(int level) const
{
    QList<CodeChoice> choices;
    if (level < 1 || level > static_cast<int>(accountLevelWidths.size()))
        return choices;
    const QString n = QString::number(level);
    db::Query query(*session_.company);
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
    centcust.setIndexName(QStringLiteral("Nome"));
    centcust.open();
    for (; !centcust.eof(); centcust.next())
        choices.append({centcust.asString(QStringLiteral("Cod_CCusto")), centcust.asString(QStringLiteral("Desc_Custo"))});
    return choices;
}

QString AccountRegister::referentialAccountName(const QString& account) const
{
    if (!referential_ || account.trimmed().isEmpty())
        return {};
    return referential_->findKey({account}) ? referential_->asString(QStringLiteral("Nome")) : QString();
}

} // namespace chart
