#include "chart/location_register.h"

#include "registers/register_browser.h"
#include "common/ui_port.h"
#include "database/engine_error.h"
#include "database/query.h"
#include "database/record_editing.h"
#include "database/table.h"
#include "database/typed_values.h"
#include "session/session_context.h"

namespace chart {

namespace {
const QString codeField = QStringLiteral("Codigo");
const QString descriptionField = QStringLiteral("Descricao");
const QString listStatement = QStringLiteral("SELECT * FROM LOCALCC");
} // namespace

LocationRegister::LocationRegister(session::SessionContext& session, Ui& ui) : session_(session), ui_(ui) {}

LocationRegister::~LocationRegister()
{
    try {
        close();
    } catch (...) {
        // the table is closed by its own destructor
    }
}

void LocationRegister::open()
{
    table_ = std::make_unique<db::Table>(*session_.company, QStringLiteral("LocalCC.DB"));
    table_->open();
    page_ = Page::List;
    order_ = Order::Code;
    runList();
}

void LocationRegister::close()
{
    if (!table_)
        return;
    if (page_ == Page::Record)
        cancelar();
    table_->close();
    table_.reset();
    rows_.clear();
    currentRow_ = -1;
}

bool LocationRegister::isOpen() const
{
    return table_ && table_->active();
}

void LocationRegister::setCurrentRow(int index)
{
    if (index >= 0 && index < rows_.size())
        currentRow_ = index;
}

void LocationRegister::setOrder(Order order)
{
    if (!isOpen() || order == order_)
        return;
    order_ = order;
    runList();
}

void LocationRegister::searchCode(const QString& typed)
{
    if (typed.trimmed().isEmpty())
        return;
    const std::optional<qlonglong> code = db::typedInteger(typed);
    if (!code) {
        ui_.error(db::engine_text::notAValidInteger(typed));
        return;
    }
    for (int i = 0; i < rows_.size(); ++i) {
        if (rows_[i].code == *code) {
            currentRow_ = i;
            return;
        }
    }
}

void LocationRegister::searchDescription(const QString& typed)
{
    for (int i = 0; i < rows_.size(); ++i) {
        if (rows_[i].description.startsWith(typed, Qt::CaseInsensitive)) {
            currentRow_ = i;
            return;
        }
    }
}

qint64 LocationRegister::code() const
{
    return page_ == Page::Record ? table_->asInteger(codeField) : 0;
}

QString LocationRegister::description() const
{
    return page_ == Page::Record ? table_->asString(descriptionField) : QString();
}

void LocationRegister::setDescription(const QString& description)
{
    if (page_ == Page::Record)
        table_->setValue(descriptionField, description);
}

bool LocationRegister::incluir()
{
    if (!isOpen() || page_ == Page::Record)
        return false;
    db::Query last(*session_.company, QStringLiteral("SELECT MAX(CODIGO) ULTIMO FROM LOCALCC"));
    last.open();
    const qint64 code = last.eof() || last.isNull(QStringLiteral("ULTIMO")) ? 1 : last.asInteger(QStringLiteral("ULTIMO")) + 1;
    table_->insert();
    table_->setValue(codeField, code);
    page_ = Page::Record;
    return true;
}

bool LocationRegister::alterar()
{
    if (!isOpen() || page_ == Page::Record || currentRow_ < 0)
        return false;
    if (!table_->findKey({rows_[currentRow_].code}))
        return false;
    if (!db::editWithRetry(*table_, ui_))
        return false;
    page_ = Page::Record;
    return true;
}

bool LocationRegister::gravar()
{
    if (page_ != Page::Record)
        return false;
    // A refused post (another workstation took the same code) stays on the
    // page "Cadastro", to be cancelled.
    if (!db::postAndSave(*table_, ui_))
        return false;
    const qint64 code = table_->asInteger(codeField);
    page_ = Page::List;
    runList();
    positionOnCode(code);
    return true;
}

bool LocationRegister::cancelar()
{
    if (page_ != Page::Record)
        return false;
    table_->cancel();
    page_ = Page::List;
    return true;
}

bool LocationRegister::excluir()
{
    if (!isOpen() || page_ == Page::Record || currentRow_ < 0)
        return false;
    if (!ui_.confirm(QStringLiteral("Confirma exclusão do registro?")))
        return false;
    const bool removed = table_->findKey({rows_[currentRow_].code}) && registers::removeRecordShowingRefusal(*table_, ui_);
    runList();
    return removed;
}

void LocationRegister::runList()
{
    const qint64 keep = currentRow_ >= 0 && currentRow_ < rows_.size() ? rows_[currentRow_].code : -1;
    db::Query list(*session_.company, listStatement + (order_ == Order::Code ? QStringLiteral(" ORDER BY CODIGO")
                                                                             : QStringLiteral(" ORDER BY DESCRICAO")));
    rows_.clear();
    for (list.open(); !list.eof(); list.next())
        rows_.append({list.asInteger(codeField), list.asString(descriptionField)});
    currentRow_ = rows_.isEmpty() ? -1 : 0;
    positionOnCode(keep);
}

void LocationRegister::positionOnCode(qint64 code)
{
    for (int i = 0; i < rows_.size(); ++i) {
        if (rows_[i].code == code) {
            currentRow_ = i;
            return;
        }
    }
}

} // namespace chart
