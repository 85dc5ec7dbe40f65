/*
 * Backs the cost-centre window with BrowsedRegister: the constructor tells it how a table row
 * becomes a grid row and how a code is found within the session's branch. open builds the
 * branch-restricted Centcust table in the current order, reloads the LocalCC locations and hands
 * the table to the browser; close drops both. Order changes and searches act only while open and
 * not editing. incluir checks a new code, refuses duplicates, stores the row at once and puts it
 * in edit; the other commands delegate to the browser, and fechar offers the listing before
 * closing.
 */
#include "chart/cost_centre_register.h"

#include "common/ui_port.h"
#include "database/branch_filter.h"
#include "database/query.h"
#include "database/table.h"
#include "registers/new_code_prompt.h"
#include "reporting/report_failure.h"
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
    // "007" and "+12" pass, "12a" fails, "12345678901" is too long, and "9999999999" fits the
    // width but overflows toInt, so it fails too.
    static const QRegularExpression integer(QStringLiteral("^[+-]?[0-9]+$"));
    if (typed.size() > codeWidth || !integer.match(typed).hasMatch())
        return false;
    bool fits = false;
    typed.toInt(&fits);
    return fits;
}

}  // namespace

CostCentreRegister::CostCentreRegister(session::SessionContext& session, Ui& ui)
    : BrowsedRegister(
          [](const db::Table& t) {
              return CostCentreRow{t.asString(codeField), t.asString(descriptionField)};
          },
          [this](db::Table& t, const QString& code) {
              // The lookup is tied to the session's branch, so the same code in another branch is
              // not found.
              return t.locate({branchField, codeField}, {session_.branchCode, code});
          }),
      session_(session), ui_(ui)
{
}

CostCentreRegister::~CostCentreRegister()
{
    closeQuietly();
}

void CostCentreRegister::open()
{
    auto table = std::make_unique<db::Table>(*session_.company, QStringLiteral("Centcust.DB"));
    // Restricting before the index is set keeps every order limited to the branch.
    db::restrictToBranch(*table, session_.branchCode);
    table->setIndexFieldNames(costCentreIndexFields(order_));
    table->open();
    table->first();

    // Cleared first so reopening does not duplicate entries; the query reads every location,
    // sorted by description, without filtering by branch.
    locations_.clear();
    db::Query query(*session_.company, QStringLiteral("Select Codigo, Descricao from LocalCC order by Descricao"));
    for (query.open(); !query.eof(); query.next())
        locations_.append({query.asInteger(QStringLiteral("Codigo")), query.asString(QStringLiteral("Descricao"))});
    // The browser takes ownership of the table.
    browser_.open(std::move(table));
}

void CostCentreRegister::close()
{
    BrowsedRegister::close();
    locations_.clear();
}

void CostCentreRegister::setOrder(CostCentreOrder order)
{
    if (!isOpen() || editing() || order == order_)
        return;
    order_ = order;
    // Changing the index and reloading keeps the grid in the new order.
    browser_.table().setIndexFieldNames(costCentreIndexFields(order_));
    browser_.reload();
}

void CostCentreRegister::search(const QString& text)
{
    if (!isOpen() || editing())
        return;
    // The key is the current index's, so the text is matched against the description in
    // Description order and the code in Code order.
    browser_.table().findNearest({session_.branchCode, text});
    browser_.followTable();
}

QString CostCentreRegister::name() const
{
    return browser_.fieldText(descriptionField);
}

std::optional<qint64> CostCentreRegister::location() const
{
    // nullopt both when no row is shown and when the row has no location.
    if (!browser_.showsRow() || browser_.table().isNull(locationField))
        return std::nullopt;
    return browser_.table().asInteger(locationField);
}

void CostCentreRegister::setName(const QString& name)
{
    browser_.setFieldValue(descriptionField, name);
}

void CostCentreRegister::setLocation(std::optional<qint64> code)
{
    if (!editing())
        return;
    if (code)
        browser_.table().setValue(locationField, *code);
    else
        browser_.table().clear(locationField);
}

bool CostCentreRegister::incluir()
{
    if (!isOpen() || editing())
        return false;
    const std::optional<QString> answer = registers::askNewCode(ui_);
    if (!answer)
        return false;
    const QString code = *answer;
    if (!isCostCentreCode(code)) {
        registers::refuseInvalidCode(ui_);
        return false;
    }
    // The duplicate check uses a locate by branch and code, whatever the grid's order, and moves
    // the grid onto the existing row.
    if (browser_.table().locate({branchField, codeField}, {session_.branchCode, code})) {
        browser_.followTable();
        ui_.info(QStringLiteral("Codigo ja existe"));
        return false;
    }

    // Stored with its code at once, so that another workstation is told the
    // code exists before the description is typed.
    const bool stored = browser_.storeNewRow({{branchField, session_.branchCode}, {codeField, code}}, ui_);
    // Reloaded even when storing failed, so the grid shows what the table holds.
    browser_.reload();
    if (!stored)
        return false;
    // The new row must be current before it is put into edit.
    browser_.positionOn(code);
    return browser_.editTableRow(ui_);
}

bool CostCentreRegister::alterar()
{
    return browser_.editCurrentRow(ui_);
}

bool CostCentreRegister::gravar()
{
    // A refused post keeps the row in edit state, to be corrected or cancelled.
    return browser_.gravar(ui_);
}

bool CostCentreRegister::cancelar()
{
    return browser_.cancelar();
}

bool CostCentreRegister::excluir()
{
    return browser_.removeCurrentRowAsking(ui_, QStringLiteral("Confirma eliminação deste centro de custo ?"));
}

bool CostCentreRegister::fechar(reporting::ReportPrinter& printer)
{
    // Nothing is printed or closed while a row is being edited.
    if (editing())
        return false;
    if (ui_.confirm(QStringLiteral("Imprimir relatório dos centros de custo ?")))
        reporting::runReportShowingFailure(ui_, [&] { CostCentreListing(printer).run({order_}); });
    close();
    return true;
}

}  // namespace chart
