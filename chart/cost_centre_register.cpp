#include "chart/cost_centre_register.h"

#include "common/errors.h"
#include "common/ui_port.h"
#include "database/engine_error.h"
#include "database/query.h"
#include "database/record_editing.h"
#include "database/table.h"
#include "session/session_context.h"

#include <QRegularExpression>

namespace chart {

namespace {

const QString branchField = QStringLiteral("Filial");
const QString codeField = QStringLiteral("COD_CCUSTO");
const QString descriptionField = QStringLiteral("DESC_CUSTO");
const QString locationField = QStringLiteral("Cod_Local");
constexpr int codeWidth = 10;

// A code is an integer as the user typed it, leading zeros and sign kept;
// it must fit the code field whole.
bool isCostCentreCode(const QString& typed)
{
    static const QRegularExpression integer(QStringLiteral("^[+-]?[0-9]+$"));
    if (typed.size() > codeWidth || !integer.match(typed).hasMatch())
        return false;
    bool fits = false;
    typed.toInt(&fits);
    return fits;
}

} // namespace

CostCentreRegister::CostCentreRegister(session::SessionContext& session, Ui& ui) : session_(session), ui_(ui) {}

CostCentreRegister::~CostCentreRegister()
{
    try {
        close();
    } catch (...) {
        // the table is closed by its own destructor
    }
}

void CostCentreRegister::open()
{
    table_ = std::make_unique<db::Table>(*session_.company, QStringLiteral("Centcust.DB"));
    table_->setFilter(QStringLiteral("Filial = %1").arg(session_.branchCode));
    table_->setIndexFieldNames(costCentreIndexFields(order_));
    table_->open();
    table_->first();
    editing_ = false;

    locations_.clear();
    db::Query query(*session_.company, QStringLiteral("Select Codigo, Descricao from LocalCC order by Descricao"));
    for (query.open(); !query.eof(); query.next())
        locations_.append({query.asInteger(QStringLiteral("Codigo")), query.asString(QStringLiteral("Descricao"))});
    reloadRows();
}

void CostCentreRegister::close()
{
    if (!table_)
        return;
    if (editing_)
        cancelar();
    table_->close();
    table_.reset();
    rows_.clear();
    locations_.clear();
    currentRow_ = -1;
}

bool CostCentreRegister::isOpen() const
{
    return table_ && table_->active();
}

void CostCentreRegister::setCurrentRow(int index)
{
    if (!isOpen() || editing_ || index < 0 || index >= rows_.size())
        return;
    positionOnCode(rows_[index].code);
}

void CostCentreRegister::setOrder(CostCentreOrder order)
{
    if (!isOpen() || editing_ || order == order_)
        return;
    order_ = order;
    table_->setIndexFieldNames(costCentreIndexFields(order_));
    reloadRows();
}

void CostCentreRegister::search(const QString& text)
{
    if (!isOpen() || editing_)
        return;
    table_->findNearest({session_.branchCode, text});
    syncCurrentRow();
}

CostCentreRegister::Controls CostCentreRegister::controls() const
{
    Controls c;
    c.grid = !editing_;
    c.editPanel = editing_;
    c.incluir = c.alterar = c.excluir = c.fechar = !editing_;
    c.gravar = c.cancelar = editing_;
    return c;
}

QString CostCentreRegister::name() const
{
    return isOpen() && (editing_ || currentRow_ >= 0) ? table_->asString(descriptionField) : QString();
}

std::optional<qint64> CostCentreRegister::location() const
{
    if (!isOpen() || (!editing_ && currentRow_ < 0) || table_->isNull(locationField))
        return std::nullopt;
    return table_->asInteger(locationField);
}

void CostCentreRegister::setName(const QString& name)
{
    if (editing_)
        table_->setValue(descriptionField, name);
}

void CostCentreRegister::setLocation(std::optional<qint64> code)
{
    if (!editing_)
        return;
    if (code)
        table_->setValue(locationField, *code);
    else
        table_->clear(locationField);
}

bool CostCentreRegister::incluir()
{
    if (!isOpen() || editing_)
        return false;
    const std::optional<QString> answer = ui_.input(QStringLiteral("Incluir Novo"), QStringLiteral("Codigo"));
    if (!answer)
        return false;
    const QString code = *answer;
    if (!isCostCentreCode(code)) {
        ui_.error(QStringLiteral("Codigo invalido"));
        return false;
    }
    if (table_->locate({branchField, codeField}, {session_.branchCode, code})) {
        syncCurrentRow();
        ui_.info(QStringLiteral("Codigo ja existe"));
        return false;
    }

    // Stored with its code at once, so that another workstation is told the
    // code exists before the description is typed.
    table_->append();
    table_->setValue(branchField, session_.branchCode);
    table_->setValue(codeField, code);
    if (!db::postAndSave(*table_, ui_)) {
        table_->cancel();
        reloadRows();
        return false;
    }
    reloadRows();
    positionOnCode(code);
    return enterEditState();
}

bool CostCentreRegister::alterar()
{
    if (!isOpen() || editing_ || currentRow_ < 0)
        return false;
    positionOnCode(rows_[currentRow_].code);
    return enterEditState();
}

bool CostCentreRegister::enterEditState()
{
    if (!db::editWithRetry(*table_, ui_))
        return false;
    editing_ = true;
    return true;
}

bool CostCentreRegister::gravar()
{
    if (!editing_)
        return false;
    // A refused post keeps the row in edit state, to be corrected or cancelled.
    if (!db::postAndSave(*table_, ui_))
        return false;
    editing_ = false;
    reloadRows();
    return true;
}

bool CostCentreRegister::cancelar()
{
    if (!editing_)
        return false;
    table_->cancel();
    editing_ = false;
    reloadRows();
    return true;
}

bool CostCentreRegister::excluir()
{
    if (!isOpen() || editing_ || currentRow_ < 0)
        return false;
    if (!ui_.confirm(QStringLiteral("Confirma eliminação deste centro de custo ?")))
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

bool CostCentreRegister::fechar(reporting::ReportPrinter& printer)
{
    if (editing_)
        return false;
    if (ui_.confirm(QStringLiteral("Imprimir relatório dos centros de custo ?"))) {
        try {
            CostCentreListing(printer).run({order_});
        } catch (const AppError& e) {
            ui_.error(e.fullText());
        } catch (const db::EngineError& e) {
            ui_.error(e.message());
        }
    }
    close();
    return true;
}

void CostCentreRegister::positionOnCode(const QString& code)
{
    if (table_->locate({branchField, codeField}, {session_.branchCode, code}))
        syncCurrentRow();
}

void CostCentreRegister::syncCurrentRow()
{
    currentRow_ = -1;
    if (table_->eof() && table_->bof())
        return;
    const QString code = table_->asString(codeField);
    for (int i = 0; i < rows_.size(); ++i) {
        if (rows_[i].code == code) {
            currentRow_ = i;
            return;
        }
    }
}

void CostCentreRegister::reloadRows()
{
    const bool hadRow = !(table_->eof() && table_->bof());
    const QString keep = hadRow ? table_->asString(codeField) : QString();
    rows_.clear();
    currentRow_ = -1;
    for (table_->first(); !table_->eof(); table_->next())
        rows_.append({table_->asString(codeField), table_->asString(descriptionField)});
    if (rows_.isEmpty())
        return;
    QString target = rows_.first().code;
    if (hadRow) {
        for (const CostCentreRow& row : rows_) {
            if (row.code == keep) {
                target = keep;
                break;
            }
        }
    }
    positionOnCode(target);
}

} // namespace chart
