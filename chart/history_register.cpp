#include "chart/history_register.h"

#include "common/ui_port.h"
#include "database/engine_error.h"
#include "database/record_editing.h"
#include "database/table.h"
#include "session/session_context.h"

#include <limits>

namespace chart {

namespace {

const QString codeField = QStringLiteral("HCodigo");
const QString textField = QStringLiteral("HNOME");
const QString accountField = QStringLiteral("HContaCtb");
const QString nameIndex = QStringLiteral("Nome");

} // namespace

HistoryRegister::HistoryRegister(session::SessionContext& session, Ui& ui) : session_(session), ui_(ui) {}

HistoryRegister::~HistoryRegister()
{
    try {
        close();
    } catch (...) {
        // the table is closed by its own destructor
    }
}

void HistoryRegister::open()
{
    table_ = std::make_unique<db::Table>(*session_.company, QStringLiteral("Histcon.DB"));
    table_->setIndexName(nameIndex);
    table_->open();
    editing_ = including_ = false;
    reloadRows();
}

void HistoryRegister::close()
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

bool HistoryRegister::isOpen() const
{
    return table_ && table_->active();
}

void HistoryRegister::setCurrentRow(int index)
{
    if (editing_ || index < 0 || index >= rows_.size())
        return;
    positionOnCode(rows_[index].code);
}

HistoryRegister::Controls HistoryRegister::controls() const
{
    Controls c;
    c.grid = !editing_;
    c.editPanel = editing_;
    c.incluir = c.alterar = c.excluir = c.fechar = !editing_;
    c.gravar = c.cancelar = editing_;
    return c;
}

QString HistoryRegister::text() const
{
    return currentRow_ < 0 && !editing_ ? QString() : table_->asString(textField);
}

QString HistoryRegister::account() const
{
    return currentRow_ < 0 && !editing_ ? QString() : table_->asString(accountField);
}

void HistoryRegister::setText(const QString& text)
{
    if (editing_)
        table_->setValue(textField, text);
}

void HistoryRegister::setAccount(const QString& pickedCode)
{
    if (!editing_)
        return;
    const QString code = pickedCode.trimmed();
    if (code.isEmpty())
        table_->clear(accountField);
    else
        table_->setValue(accountField, code.toLongLong());
}

reporting::PickListSettings HistoryRegister::accountPickList() const
{
    reporting::PickListSettings settings;
    settings.database = session_.company;
    settings.select = QStringLiteral(" SELECT Cod_Reduz as Codigo, NOME as Descricao FROM \"Contas.DB\" Contas ");
    settings.where = QStringLiteral("where Filial = ") + QString::number(session_.branchCode);
    settings.maximum = 1;
    settings.codeColumn = QStringLiteral("Cod_Reduz");
    settings.descriptionColumn = QStringLiteral("NOME");
    return settings;
}

bool HistoryRegister::incluir()
{
    if (!isOpen() || editing_)
        return false;
    const std::optional<QString> answer = ui_.input(QStringLiteral("Incluir Novo"), QStringLiteral("Codigo"));
    if (!answer)
        return false;
    bool isInteger = false;
    const qint64 code = answer->trimmed().toLongLong(&isInteger);
    // The code is a small integer: what the field cannot hold is no code.
    if (!isInteger || code < std::numeric_limits<qint16>::min() || code > std::numeric_limits<qint16>::max()) {
        ui_.error(QStringLiteral("Codigo invalido"));
        return false;
    }

    table_->setIndexName(QString());
    const bool exists = table_->findKey({code});
    table_->setIndexName(nameIndex);
    if (exists) {
        reloadRows();
        ui_.info(QStringLiteral("Codigo ja existe"));
        return false;
    }
    // Not stored until Gravar.
    table_->insert();
    table_->setValue(codeField, code);
    editing_ = including_ = true;
    return true;
}

bool HistoryRegister::alterar()
{
    if (!isOpen() || editing_ || currentRow_ < 0)
        return false;
    positionOnCode(rows_[currentRow_].code);
    if (!db::editWithRetry(*table_, ui_))
        return false;
    editing_ = true;
    including_ = false;
    return true;
}

bool HistoryRegister::gravar()
{
    if (!editing_)
        return false;
    // A refused post (another workstation stored the same code meanwhile)
    // keeps the row being edited, to be corrected or cancelled.
    if (!db::postAndSave(*table_, ui_))
        return false;
    editing_ = including_ = false;
    reloadRows();
    return true;
}

bool HistoryRegister::cancelar()
{
    if (!editing_)
        return false;
    table_->cancel();
    editing_ = including_ = false;
    reloadRows();
    return true;
}

bool HistoryRegister::excluir()
{
    if (!isOpen() || editing_ || currentRow_ < 0)
        return false;
    if (!ui_.confirm(QStringLiteral("Confirma eliminação desta historico ?")))
        return false;
    positionOnCode(rows_[currentRow_].code);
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

HistoryCloneRequest HistoryRegister::cloneRequest() const
{
    HistoryCloneRequest request;
    if (currentRow_ >= 0)
        request.keyValues = QString::number(rows_[currentRow_].code);
    return request;
}

void HistoryRegister::positionOnCode(int code)
{
    if (!table_->locate({codeField}, {code}))
        return;
    for (int i = 0; i < rows_.size(); ++i) {
        if (rows_[i].code == code) {
            currentRow_ = i;
            return;
        }
    }
}

void HistoryRegister::reloadRows()
{
    const bool hadRow = !(table_->eof() && table_->bof());
    const qint64 keep = hadRow ? table_->asInteger(codeField) : std::numeric_limits<qint64>::min();
    rows_.clear();
    currentRow_ = -1;
    for (table_->first(); !table_->eof(); table_->next())
        rows_.append({static_cast<int>(table_->asInteger(codeField)), table_->asString(textField),
                      table_->asString(accountField)});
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
