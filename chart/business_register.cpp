/*
 * Runs the register of the branch's businesses as a grid over Negocio.DB restricted to the
 * session's branch. The base BrowsedRegister gets two lambdas: one turns the table's current row
 * into a BusinessRow, the other finds a code within the session's branch. mode_ records whether
 * the pending edit came from Incluir ('I') or Alterar ('A'), so that gravar writes the matching
 * audit entry; open resets it to ' '. Excluir counts the Loteictb entry lines that carry the
 * business before deleting anything, and writes the audit entry while the table still stands on
 * the row.
 */
#include "chart/business_register.h"

#include "common/ui_port.h"
#include "database/branch_filter.h"
#include "database/engine_error.h"
#include "database/query.h"
#include "database/table.h"
#include "registers/new_code_prompt.h"
#include "session/audit_log.h"
#include "session/audit_log_texts.h"
#include "session/permissions.h"
#include "session/session_context.h"

namespace chart {

namespace {

const QString filialField = QStringLiteral("Filial");
const QString codeField = QStringLiteral("CodNegocio");
const QString descriptionField = QStringLiteral("Descricao");

}  // namespace

BusinessRegister::BusinessRegister(session::SessionContext& session, Ui& ui)
    : BrowsedRegister(
          [](const db::Table& t) {
              // Filial is read as an integer and narrowed to int; the code stays qint64.
              return BusinessRow{static_cast<int>(t.asInteger(filialField)), t.asInteger(codeField),
                                 t.asString(descriptionField)};
          },
          [this](db::Table& t, qint64 code) {
              // The finder reads session_ each time it is called, so it always searches within the
              // session's current branch.
              return t.findKey({session_.branchCode, code});
          }),
      session_(session), ui_(ui)
{
}

BusinessRegister::~BusinessRegister()
{
    closeQuietly();
}

void BusinessRegister::open()
{
    auto table = std::make_unique<db::Table>(*session_.company, QStringLiteral("Negocio.DB"));
    // The branch restriction is set before opening, so the grid never shows another branch's
    // businesses.
    db::restrictToBranch(*table, session_.branchCode);
    table->open();
    mode_ = QLatin1Char(' ');
    browser_.open(std::move(table));
}

QString BusinessRegister::description() const
{
    return browser_.fieldText(descriptionField);
}

void BusinessRegister::setDescription(const QString& text)
{
    browser_.setFieldValue(descriptionField, text);
}

bool BusinessRegister::incluir()
{
    if (!isOpen() || editing())
        return false;
    if (!session::permissionAllowsAction(session_, ui_, session::permission_names::includeBusiness,
                                         session::PermissionAsking::OnlyUnderControl))
        return false;
    // The mode is set before the code is asked, so a cancelled or refused code still leaves mode_
    // at 'I' until the next Incluir, Alterar or open.
    mode_ = QLatin1Char('I');
    const std::optional<QString> answer = registers::askNewCode(ui_);
    if (!answer)
        return false;
    bool isInteger = false;
    // The answer is trimmed before conversion: " 12 " gives 12, while "12a" or an empty answer
    // fails and is refused.
    const int code = answer->trimmed().toInt(&isInteger);
    if (!isInteger) {
        registers::refuseInvalidCode(ui_);
        return false;
    }
    // The lookup can move the table's position, so the grid is reloaded before the duplicate is
    // reported.
    if (browser_.table().findKey({session_.branchCode, code})) {
        browser_.reload();
        ui_.info(QStringLiteral("Negócio ja existe"));
        return false;
    }

    // Stored with its code at once; the description follows at Gravar.
    const bool stored = browser_.storeNewRow({{filialField, session_.branchCode}, {codeField, code}}, ui_);
    // The grid is reloaded even when storing failed, so it shows the table as it now is; editing
    // starts only after a successful store.
    browser_.reload();
    if (!stored)
        return false;
    browser_.editTableRow(ui_);
    return true;
}

bool BusinessRegister::alterar()
{
    if (!browser_.canActOnCurrentRow())
        return false;
    if (!session::permissionAllowsAction(session_, ui_, session::permission_names::editBusiness,
                                         session::PermissionAsking::OnlyUnderControl))
        return false;
    mode_ = QLatin1Char('A');
    return browser_.editCurrentRow(ui_);
}

bool BusinessRegister::gravar()
{
    // A refused post keeps the row in edit state, to be corrected or
    // cancelled, and writes no audit entry.
    if (!browser_.postEdited(ui_))
        return false;
    // Only 'I' writes an inclusion entry; any other mode, including ' ', writes an edit entry.
    if (mode_ == QLatin1Char('I'))
        writeAudit(session::audit_action::insert, session::AuditChange::Inclusion);
    else
        writeAudit(session::audit_action::edit, session::AuditChange::Edit);
    browser_.reload();
    return true;
}

bool BusinessRegister::cancelar()
{
    // After Incluir the row stays with its code and no description.
    return browser_.cancelar();
}

bool BusinessRegister::excluir()
{
    if (!browser_.canActOnCurrentRow())
        return false;
    if (!session::permissionAllowsAction(session_, ui_, session::permission_names::deleteBusiness,
                                         session::PermissionAsking::OnlyUnderControl))
        return false;
    if (!ui_.confirm(QStringLiteral("Confirma eliminação deste negócio ?")))
        return false;

    // The row is copied from the grid first, because the usage query and the later reload must not
    // change which business is deleted.
    const BusinessRow row = rows()[currentRow()];
    qint64 count = 0;
    try {
        count = usageCount(row.branch, row.code);
    } catch (const db::EngineError& e) {
        ui_.error(e.message());
        return false;
    }
    // For example, a count of 3 shows a refusal that ends with "Encontrada(s) 3 ocorrencia(s)" and
    // leaves the row in place.
    if (count > 0) {
        ui_.warning(usageMessage(count));
        return false;
    }

    // The table must stand on the row before writeAudit, which reads the audit fields from the
    // table's current row.
    browser_.positionOn(row.code);
    writeAudit(session::audit_action::remove, session::AuditChange::Deletion);
    const bool removed = registers::removeRecordShowingRefusal(browser_.table(), ui_);
    browser_.reload();
    return removed;
}

void BusinessRegister::writeAudit(const QString& action, session::AuditChange change)
{
    session::writeAuditLog(session_, ui_, session::audit_window::businesses, action,
                           session::businessAuditText(change, session::BusinessAuditFields::fromRow(browser_.table())));
}

QString BusinessRegister::usageMessage(qint64 count)
{
    // The two carriage returns put a blank line between the refusal and the count.
    return QStringLiteral("Uma ou mais ocorrências impedem que o negócio seja excluido : ") + QChar(13) + QChar(13) +
           QStringLiteral("Encontrada(s) ") + QString::number(count) +
           QStringLiteral(" ocorrencia(s) do NEGÓCIO selecionado em lançamentos contabeis");
}

qint64 BusinessRegister::usageCount(int branch, qint64 code)
{
    db::Query query(*session_.company,
                    QStringLiteral("Select count(*) as Quantidade from Loteictb where Filial = :Filial"
                                   " and CodNegocio = :CodNegocio"));
    query.bind(QStringLiteral("Filial"), branch);
    query.bind(QStringLiteral("CodNegocio"), code);
    query.open();
    // An empty result counts as 0 uses.
    return query.eof() ? 0 : query.asInteger(QStringLiteral("Quantidade"));
}

}  // namespace chart
