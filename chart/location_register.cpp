/*
 * Runs the locations register over LocalCC with two views of it: the grid rows come from a SQL
 * query in the chosen order, while edits go through the table. The constructor hands
 * BrowsedRegister a code reader, a key lookup and a row lister that calls listRows, so each
 * browser reload re-runs the query with the current order_. incluir derives the next code from the
 * highest stored code and starts an insert that only gravar posts. setOrder rebuilds the list,
 * while the two searches move within it.
 */
#include "chart/location_register.h"

#include "common/ui_port.h"
#include "database/engine_error.h"
#include "database/query.h"
#include "database/table.h"
#include "database/typed_values.h"
#include "session/session_context.h"

namespace chart {

namespace {
const QString codeField = QStringLiteral("Codigo");
const QString descriptionField = QStringLiteral("Descricao");
const QString listStatement = QStringLiteral("SELECT * FROM LOCALCC");
}  // namespace

// The list is a query in the chosen order; the table serves the edits.
LocationRegister::LocationRegister(session::SessionContext& session, Ui& ui)
    : BrowsedRegister([](const db::Table& t) { return t.asInteger(codeField); },
                      [](db::Table& t, qint64 code) { return t.findKey({code}); },
                      [this](db::Table&) { return listRows(); }),
      session_(session), ui_(ui)
{
}

QList<LocationRow> LocationRegister::listRows() const
{
    // The order is appended to the fixed statement, e.g. "SELECT * FROM LOCALCC ORDER BY
    // DESCRICAO".
    db::Query list(*session_.company, listStatement + (order_ == Order::Code ? QStringLiteral(" ORDER BY CODIGO")
                                                                             : QStringLiteral(" ORDER BY DESCRICAO")));
    QList<LocationRow> rows;
    // Reads every location at once; an empty table gives an empty list.
    for (list.open(); !list.eof(); list.next())
        rows.append({list.asInteger(codeField), list.asString(descriptionField)});
    return rows;
}

LocationRegister::~LocationRegister()
{
    closeQuietly();
}

void LocationRegister::open()
{
    auto table = std::make_unique<db::Table>(*session_.company, QStringLiteral("LocalCC.DB"));
    table->open();
    // Each open starts in code order.
    order_ = Order::Code;
    browser_.open(std::move(table));
}

LocationRegister::Controls LocationRegister::controls() const
{
    Controls c = BrowsedRegister::controls();
    // With an empty list there is nothing to change or delete, so both stay off whatever the base
    // allows.
    c.alterar = c.alterar && !rows().isEmpty();
    c.excluir = c.excluir && !rows().isEmpty();
    return c;
}

void LocationRegister::setOrder(Order order)
{
    // Nothing to re-run while closed or when the order is unchanged.
    if (!isOpen() || order == order_)
        return;
    order_ = order;
    browser_.reload();
}

void LocationRegister::searchCode(const QString& typed)
{
    // Blank text leaves the current row as it is, with no error.
    if (typed.trimmed().isEmpty())
        return;
    const std::optional<qlonglong> code = db::typedInteger(typed);
    if (!code) {
        ui_.error(db::engine_text::notAValidInteger(typed));
        return;
    }
    browser_.positionOn(*code);
}

void LocationRegister::searchDescription(const QString& typed)
{
    for (int i = 0; i < rows().size(); ++i) {
        // Scans the rows in their listed order, so with several matches the order in use decides
        // which one becomes current.
        if (rows()[i].description.startsWith(typed, Qt::CaseInsensitive)) {
            setCurrentRow(i);
            return;
        }
    }
}

qint64 LocationRegister::code() const
{
    // Outside editing the page shows 0 and an empty description rather than the current row.
    return editing() ? browser_.table().asInteger(codeField) : 0;
}

QString LocationRegister::description() const
{
    return editing() ? browser_.fieldText(descriptionField) : QString();
}

void LocationRegister::setDescription(const QString& description)
{
    browser_.setFieldValue(descriptionField, description);
}

bool LocationRegister::incluir()
{
    if (!isOpen() || editing())
        return false;
    db::Query last(*session_.company, QStringLiteral("SELECT MAX(CODIGO) ULTIMO FROM LOCALCC"));
    last.open();
    // With no rows MAX gives null, so the first code is 1; otherwise the code is one above the
    // highest, e.g. 17 after 16.
    const qint64 code =
        last.eof() || last.isNull(QStringLiteral("ULTIMO")) ? 1 : last.asInteger(QStringLiteral("ULTIMO")) + 1;
    browser_.startInserting();
    browser_.setFieldValue(codeField, code);
    return true;
}

bool LocationRegister::alterar()
{
    return browser_.editCurrentRow(ui_);
}

bool LocationRegister::gravar()
{
    // A refused post (another workstation took the same code) stays on the
    // page "Cadastro", to be cancelled.
    return browser_.gravar(ui_);
}

bool LocationRegister::cancelar()
{
    return browser_.cancelEdited();
}

bool LocationRegister::excluir()
{
    const bool removed = browser_.removeCurrentRowAsking(ui_, QStringLiteral("Confirma exclusão do registro?"));
    // The list starts again on its first location.
    setCurrentRow(0);
    return removed;
}

}  // namespace chart
