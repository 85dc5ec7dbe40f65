#include "chart/business_register.h"

#include "common/ui_port.h"
#include "database/engine_error.h"
#include "database/query.h"
#include "database/record_editing.h"
#include "database/table.h"
#include "session/audit_log.h"
#include "session/audit_log_texts.h"
#include "session/permissions.h"
#include "session/session_context.h"

namespace chart {

namespace {

const QString filialField = QStringLiteral("Filial");
const QString codeField = QStringLiteral("CodNegocio");
const QString descriptionField = QStringLiteral("Descricao");

} // namespace

BusinessRegister::BusinessRegister(session::SessionContext& session, Ui& ui) : session_(session), ui_(ui) {}

BusinessRegister::~BusinessRegister()
{
    try {
        close();
    } catch (...) {
        // the table is closed by its own destructor
    }
}

void BusinessRegister::open()
{
    table_ = std::make_unique<db::Table>(*session_.company, QStringLiteral("Negocio.DB"));
    table_->setFilter(QStringLiteral("Filial = %1").arg(session_.branchCode));
    table_->open();
    editing_ = false;
    mode_ = QLatin1Char(' ');
    reloadRows();
}

void BusinessRegister::close()
{
    if (!table_)
        return;
    if (editing_)
        cancelar();
    table_->close();
    table_.reset();
    rows_.clear();
    currentRow_ = -1;
}

bool BusinessRegister::isOpen() const
{
    return table_ && table_->active();
}

void BusinessRegister::setCurrentRow(int index)
{
    if (editing_ || index < 0 || index >= rows_.size())
        return;
    positionOnCode(rows_[index].code);
}

BusinessRegister::Controls BusinessRegister::controls() const
{
    Controls c;
    c.grid = !editing_;
    c.editPanel = editing_;
    c.incluir = c.alterar = c.excluir = c.fechar = !editing_;
    c.gravar = c.cancelar = editing_;
    return c;
}

QString BusinessRegister::description() const
{
    return currentRow_ < 0 && !editing_ ? QString() : table_->asString(descriptionField);
}

void BusinessRegister::setDescription(const QString& text)
{
    if (editing_)
        table_->setValue(descriptionField, text);
}

bool BusinessRegister::incluir()
{
    if (!isOpen() || editing_)
        return false;
    if (!session::permissionAllowsAction(session_, ui_, session::permission_names::includeBusiness,
                                         session::PermissionAsking::OnlyUnderControl))
        return false;
    mode_ = QLatin1Char('I');
    const std::optional<QString> answer = ui_.input(QStringLiteral("Incluir Novo"), QStringLiteral("Codigo"));
    if (!answer)
        return false;
    bool isInteger = false;
    const int code = answer->trimmed().toInt(&isInteger);
    if (!isInteger) {
        ui_.error(QStringLiteral("Codigo invalido"));
        return false;
    }
    if (table_->findKey({session_.branchCode, code})) {
        reloadRows();
        ui_.info(QStringLiteral("Negócio ja existe"));
        return false;
    }

    // Stored with its code at once; the description follows at Gravar.
    table_->insert();
    table_->setValue(filialField, session_.branchCode);
    table_->setValue(codeField, code);
    if (!db::postAndSave(*table_, ui_)) {
        table_->cancel();
        reloadRows();
        return false;
    }
    reloadRows();
    if (!db::editWithRetry(*table_, ui_))
        return true;
    editing_ = true;
    return true;
}

bool BusinessRegister::alterar()
{
    if (!isOpen() || editing_ || currentRow_ < 0)
        return false;
    if (!session::permissionAllowsAction(session_, ui_, session::permission_names::editBusiness,
                                         session::PermissionAsking::OnlyUnderControl))
        return false;
    mode_ = QLatin1Char('A');
    positionOnCode(rows_[currentRow_].code);
    if (!db::editWithRetry(*table_, ui_))
        return false;
    editing_ = true;
    return true;
}

bool BusinessRegister::gravar()
{
    if (!editing_)
        return false;
    // A refused post keeps the row in edit state, to be corrected or
    // cancelled, and writes no audit entry.
    if (!db::postAndSave(*table_, ui_))
        return false;
    editing_ = false;
    const auto change = mode_ == QLatin1Char('I') ? session::AuditChange::Inclusion : session::AuditChange::Edit;
    const QString action = mode_ == QLatin1Char('I') ? session::audit_action::insert : session::audit_action::edit;
    session::writeAuditLog(session_, ui_, session::audit_window::businesses, action,
                           session::businessAuditText(change, session::BusinessAuditFields::fromRow(*table_)));
    reloadRows();
    return true;
}

bool BusinessRegister::cancelar()
{
    if (!editing_)
        return false;
    // After Incluir the row stays with its code and no description.
    table_->cancel();
    editing_ = false;
    reloadRows();
    return true;
}

bool BusinessRegister::excluir()
{
    if (!isOpen() || editing_ || rows_.isEmpty() || currentRow_ < 0)
        return false;
    if (!session::permissionAllowsAction(session_, ui_, session::permission_names::deleteBusiness,
                                         session::PermissionAsking::OnlyUnderControl))
        return false;
    if (!ui_.confirm(QStringLiteral("Confirma eliminação deste negócio ?")))
        return false;

    const BusinessRow row = rows_[currentRow_];
    qint64 count = 0;
    try {
        count = usageCount(row.branch, row.code);
    } catch (const db::EngineError& e) {
        ui_.error(e.message());
        return false;
    }
    if (count > 0) {
        ui_.warning(usageMessage(count));
        return false;
    }

    positionOnCode(row.code);
    session::writeAuditLog(session_, ui_, session::audit_window::businesses, session::audit_action::remove,
                           session::businessAuditText(session::AuditChange::Deletion,
                                                      session::BusinessAuditFields::fromRow(*table_)));
    bool removed = true;
    try {
        table_->remove();
    } catch (const db::EngineError& e) {
        ui_.error(e.message());
        removed = false;
    }
    reloadRows();
    return removed;
}

QString BusinessRegister::usageMessage(qint64 count)
{
    return QStringLiteral("Uma ou mais ocorrências impedem que o negócio seja excluido : ") + QChar(13) + QChar(13)
           + QStringLiteral("Encontrada(s) ") + QString::number(count)
           + QStringLiteral(" ocorrencia(s) do NEGÓCIO selecionado em lançamentos contabeis");
}

qint64 BusinessRegister::usageCount(int branch, qint64 code)
{
    db::Query query(*session_.company,
                    QStringLiteral("Select count(*) as Quantidade from Loteictb where Filial = :Filial"
                                   " and CodNegocio = :CodNegocio"));
    query.bind(QStringLiteral("Filial"), branch);
    query.bind(QStringLiteral("CodNegocio"), code);
    query.open();
    return query.eof() ? 0 : query.asInteger(QStringLiteral("Quantidade"));
}

void BusinessRegister::positionOnCode(qint64 code)
{
    if (!table_->findKey({session_.branchCode, code}))
        return;
    for (int i = 0; i < rows_.size(); ++i) {
        if (rows_[i].code == code) {
            currentRow_ = i;
            return;
        }
    }
}

void BusinessRegister::reloadRows()
{
    const bool hadRow = !(table_->eof() && table_->bof());
    const qint64 keep = hadRow ? table_->asInteger(codeField) : -1;
    rows_.clear();
    currentRow_ = -1;
    for (table_->first(); !table_->eof(); table_->next())
        rows_.append({static_cast<int>(table_->asInteger(filialField)), table_->asInteger(codeField),
                      table_->asString(descriptionField)});
    if (rows_.isEmpty())
        return;
    currentRow_ = 0;
    for (int i = 0; i < rows_.size(); ++i) {
        if (rows_[i].code == keep) {
            currentRow_ = i;
            break;
        }
    }
    positionOnCode(rows_[currentRow_].code);
}

} // namespace chart
