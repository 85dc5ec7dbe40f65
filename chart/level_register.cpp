#include "chart/level_register.h"

#include "common/ui_port.h"
#include "database/engine_error.h"
#include "database/record_editing.h"
#include "database/table.h"
#include "session/session_context.h"

namespace chart {

namespace {

const QString descriptionIndex = QStringLiteral("Descricao");

} // namespace

LevelRegister::LevelRegister(const LevelDefinition& definition, session::SessionContext& session, Ui& ui)
    : definition_(definition), session_(session), ui_(ui)
{
}

LevelRegister::~LevelRegister()
{
    try {
        close();
    } catch (...) {
        // the table is closed by its own destructor
    }
}

void LevelRegister::open()
{
    table_ = std::make_unique<db::Table>(*session_.company, definition_.tableFile);
    table_->setFilter(QStringLiteral("Filial = %1").arg(session_.branchCode));
    table_->open();
    orderedByDescription_ = false;
    editing_ = false;
    mode_ = QLatin1Char(' ');
    reloadRows();
}

void LevelRegister::close()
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

bool LevelRegister::isOpen() const
{
    return table_ && table_->active();
}

void LevelRegister::setCurrentRow(int index)
{
    if (editing_ || index < 0 || index >= rows_.size())
        return;
    positionOnCode(rows_[index].code);
}

LevelRegister::Controls LevelRegister::controls() const
{
    Controls c;
    c.grid = !editing_;
    c.editPanel = editing_;
    c.incluir = c.alterar = c.excluir = c.fechar = !editing_;
    c.gravar = c.cancelar = editing_;
    return c;
}

QString LevelRegister::description() const
{
    return currentRow_ < 0 && !editing_ ? QString() : table_->asString(definition_.descriptionField);
}

QString LevelRegister::auxiliary() const
{
    return currentRow_ < 0 && !editing_ ? QString() : table_->asString(definition_.auxiliaryField);
}

void LevelRegister::setDescription(const QString& text)
{
    if (editing_)
        table_->setValue(definition_.descriptionField, text);
}

void LevelRegister::setAuxiliary(const QString& text)
{
    if (editing_)
        table_->setValue(definition_.auxiliaryField, text);
}

bool LevelRegister::incluir()
{
    if (!isOpen() || editing_)
        return false;
    const std::optional<QString> answer = ui_.input(QStringLiteral("Incluir Novo"), QStringLiteral("Codigo"));
    if (!answer)
        return false;

    bool stored = false;
    bool isInteger = false;
    const qint64 number = answer->trimmed().toLongLong(&isInteger);
    if (!isInteger || number < 0 || number > definition_.largestCode) {
        ui_.error(QStringLiteral("Codigo invalido"));
    } else {
        const QString code = definition_.formatCode(static_cast<int>(number));
        table_->setIndexName(QString());
        if (table_->findKey({session_.branchCode, code})) {
            ui_.info(QStringLiteral("Codigo ja existe"));
        } else {
            // The row is stored with its code at once, so that another
            // workstation asking for the same code is refused while the
            // description is still being typed.
            table_->insert();
            table_->setValue(QStringLiteral("Filial"), session_.branchCode);
            table_->setValue(definition_.codeField, code);
            stored = db::postAndSave(*table_, ui_);
            if (!stored)
                table_->cancel();
        }
    }

    mode_ = QLatin1Char('I');
    setOrderByDescription();
    reloadRows();
    if (stored && db::editWithRetry(*table_, ui_))
        beginEditing(QLatin1Char('I'));
    return true;
}

bool LevelRegister::alterar()
{
    if (!isOpen() || editing_ || currentRow_ < 0)
        return false;
    positionOnCode(rows_[currentRow_].code);
    if (!db::editWithRetry(*table_, ui_))
        return false;
    beginEditing(QLatin1Char('A'));
    return true;
}

bool LevelRegister::gravar()
{
    if (!editing_)
        return false;
    // A refused post keeps the row in edit state, so that it can be
    // corrected or cancelled; the window stays in editing state with it.
    if (!db::postAndSave(*table_, ui_))
        return false;
    endEditing();
    reloadRows();
    return true;
}

bool LevelRegister::cancelar()
{
    if (!editing_)
        return false;
    const QString code = currentCode();
    table_->cancel();
    endEditing();
    if (mode_ == QLatin1Char('I')) {
        // The row Incluir stored goes again, code included.
        positionOnCode(code);
        if (currentCode() == code)
            removeCurrent();
    }
    reloadRows();
    return true;
}

bool LevelRegister::excluir()
{
    if (!isOpen() || editing_ || currentRow_ < 0)
        return false;
    if (!ui_.confirm(QStringLiteral("Confirma eliminação desta nivel ?")))
        return false;
    positionOnCode(rows_[currentRow_].code);
    const bool removed = removeCurrent();
    reloadRows();
    return removed;
}

bool LevelRegister::removeCurrent()
{
    try {
        table_->remove();
        return true;
    } catch (const db::EngineError& e) {
        ui_.error(e.message());
        return false;
    }
}

LevelCloneRequest LevelRegister::cloneRequest() const
{
    LevelCloneRequest request;
    request.keyNames = definition_.cloneKeyNames();
    request.tableFile = definition_.cloneTableFile();
    if (currentRow_ >= 0)
        request.keyValues = QString::number(session_.branchCode) + QLatin1Char('|') + rows_[currentRow_].code;
    return request;
}

void LevelRegister::setOrderByDescription()
{
    if (orderedByDescription_)
        return;
    table_->setIndexName(descriptionIndex);
    orderedByDescription_ = true;
}

void LevelRegister::beginEditing(QChar mode)
{
    editing_ = true;
    mode_ = mode;
}

void LevelRegister::endEditing()
{
    editing_ = false;
}

QString LevelRegister::currentCode() const
{
    if (!isOpen() || (table_->state() == db::Table::State::Browse && table_->eof() && table_->bof()))
        return QString();
    return table_->asString(definition_.codeField);
}

void LevelRegister::positionOnCode(const QString& code)
{
    if (!table_->locate({QStringLiteral("Filial"), definition_.codeField}, {session_.branchCode, code}))
        return;
    for (int i = 0; i < rows_.size(); ++i) {
        if (rows_[i].code == code) {
            currentRow_ = i;
            return;
        }
    }
}

void LevelRegister::reloadRows()
{
    const QString keep = currentCode();
    rows_.clear();
    currentRow_ = -1;
    table_->first();
    while (!table_->eof()) {
        rows_.append({table_->asString(definition_.codeField), table_->asString(definition_.descriptionField),
                      table_->asString(definition_.auxiliaryField)});
        table_->next();
    }
    if (rows_.isEmpty())
        return;
    for (int i = 0; i < rows_.size(); ++i) {
        if (rows_[i].code == keep) {
            currentRow_ = i;
            break;
        }
    }
    if (currentRow_ < 0)
        currentRow_ = 0;
    positionOnCode(rows_[currentRow_].code);
}

} // namespace chart
