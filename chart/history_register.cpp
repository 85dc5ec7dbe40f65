/*
 * Keeps the register of history texts over the table Histcon.DB. BrowsedRegister receives two
 * lambdas: one turns the table's current record into a HistoryRow, the other positions the table
 * on a code. This class adds open, the edit-panel accessors and the actions. The table is kept in
 * the order "Nome"; incluir switches it briefly to the primary index to check a new code, then
 * puts "Nome" back. A new code starts an insert in the browser that only gravar posts, and
 * including_ marks that insert until gravar or cancelar succeeds or alterar begins.
 */
#include "chart/history_register.h"

#include "common/ui_port.h"
#include "database/table.h"
#include "registers/new_code_prompt.h"
#include "session/session_context.h"

#include <limits>

namespace chart {

namespace {

const QString codeField = QStringLiteral("HCodigo");
const QString textField = QStringLiteral("HNOME");
const QString accountField = QStringLiteral("HContaCtb");
// The table's secondary order, set at open and restored by incluir after its key check.
const QString nameIndex = QStringLiteral("Nome");

}  // namespace

// The second lambda lets the browser position the table on a history code by locating the code
// field.
HistoryRegister::HistoryRegister(session::SessionContext& session, Ui& ui)
    : BrowsedRegister(
          [](const db::Table& t) {
              return HistoryRow{static_cast<int>(t.asInteger(codeField)), t.asString(textField),
                                t.asString(accountField)};
          },
          [](db::Table& t, int code) { return t.locate({codeField}, {code}); }),
      session_(session), ui_(ui)
{
}

HistoryRegister::~HistoryRegister()
{
    closeQuietly();
}

void HistoryRegister::open()
{
    auto table = std::make_unique<db::Table>(*session_.company, QStringLiteral("Histcon.DB"));
    // The index is set before open, so the first read already gives the histories in name order.
    table->setIndexName(nameIndex);
    table->open();
    // Clears any insert flag left over from before the table was opened again.
    including_ = false;
    browser_.open(std::move(table));
}

QString HistoryRegister::text() const
{
    return browser_.fieldText(textField);
}

QString HistoryRegister::account() const
{
    return browser_.fieldText(accountField);
}

void HistoryRegister::setText(const QString& text)
{
    browser_.setFieldValue(textField, text);
}

void HistoryRegister::setAccount(const QString& pickedCode)
{
    // Outside editing, text from the pick list is ignored and nothing reaches the table.
    if (!editing())
        return;
    const QString code = pickedCode.trimmed();
    // Blank or whitespace-only text clears the field; otherwise the trimmed text is stored as a
    // number, e.g. " 1203 " becomes 1203.
    if (code.isEmpty())
        browser_.table().clear(accountField);
    else
        browser_.table().setValue(accountField, code.toLongLong());
}

reporting::PickListSettings HistoryRegister::accountPickList() const
{
    reporting::PickListSettings settings;
    settings.database = session_.company;
    // Lists the reduced code and name of the accounts; the where clause limits them to the
    // session's branch, e.g. "where Filial = 3" for branch 3.
    settings.select = QStringLiteral(" SELECT Cod_Reduz as Codigo, NOME as Descricao FROM \"Contas.DB\" Contas ");
    settings.where = QStringLiteral("where Filial = ") + QString::number(session_.branchCode);
    settings.maximum = 1;
    settings.codeColumn = QStringLiteral("Cod_Reduz");
    settings.descriptionColumn = QStringLiteral("NOME");
    return settings;
}

bool HistoryRegister::incluir()
{
    // Refused while the table is closed or a row is already being edited, so two edits cannot
    // overlap.
    if (!isOpen() || editing())
        return false;
    const std::optional<QString> answer = registers::askNewCode(ui_);
    if (!answer)
        return false;
    bool isInteger = false;
    // Trimmed first, so " 42 " gives 42; isInteger turns false for text or fractions.
    const qint64 code = answer->trimmed().toLongLong(&isInteger);
    // The code is a small integer: what the field cannot hold is no code.
    if (!isInteger || code < std::numeric_limits<qint16>::min() || code > std::numeric_limits<qint16>::max()) {
        registers::refuseInvalidCode(ui_);
        return false;
    }

    db::Table& table = browser_.table();
    // An empty index name selects the primary index, which findKey needs to search by code; "Nome"
    // is put back right after, whatever the result.
    table.setIndexName(QString());
    const bool exists = table.findKey({code});
    table.setIndexName(nameIndex);
    if (exists) {
        // The search may have moved the table onto the existing record; the reload brings the grid
        // back in line before the message.
        browser_.reload();
        ui_.info(QStringLiteral("Codigo ja existe"));
        return false;
    }
    // Not stored until Gravar.
    browser_.startInserting();
    // Only the code is set here; text and account come from the edit panel before gravar.
    table.setValue(codeField, code);
    including_ = true;
    return true;
}

bool HistoryRegister::alterar()
{
    if (!browser_.editCurrentRow(ui_))
        return false;
    // Editing an existing row is not an insert, so including() reads false.
    including_ = false;
    return true;
}

bool HistoryRegister::gravar()
{
    // A refused post (another workstation stored the same code meanwhile)
    // keeps the row being edited, to be corrected or cancelled.
    if (!browser_.gravar(ui_))
        return false;
    including_ = false;
    return true;
}

bool HistoryRegister::cancelar()
{
    // When the browser refuses to cancel, including_ keeps its value.
    if (!browser_.cancelar())
        return false;
    including_ = false;
    return true;
}

bool HistoryRegister::excluir()
{
    return browser_.removeCurrentRowAsking(ui_, QStringLiteral("Confirma eliminação desta historico ?"));
}

registers::RegisterCloneRequest HistoryRegister::cloneRequest() const
{
    registers::RegisterCloneRequest request;
    request.keyNames = QStringLiteral("Hcodigo");
    request.tableFile = QStringLiteral("Histcon.DB");
    // With no current row the key values stay empty; only key names and table file go to the clone
    // facility.
    if (currentRow() >= 0)
        request.keyValues = QString::number(rows()[currentRow()].code);
    return request;
}

}  // namespace chart
