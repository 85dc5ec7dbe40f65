#pragma once

#include "common/ui_port.h"
#include "database/record_editing.h"
#include "database/table.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace registers {

// How a row held by another workstation is met when it is to be edited.
enum class HeldRow {
    AskToRetry,  // the user is asked to try again (db::editWithRetry)
    Refuse,      // the engine's refusal is shown at once
};

// Deletes the table's current row. A refusal of the engine is shown as an
// error; true when the row was deleted.
bool removeRecordShowingRefusal(db::Table& table, Ui& ui);

// Puts the table's current row into edit state; a refusal of the engine (a
// row held elsewhere) is shown as an error at once. True when editing.
bool editOrShowRefusal(db::Table& table, Ui& ui);

// The browse and edit state the registers of the chart share: their open
// table, the rows of the grid (read from the table in its order, or listed
// otherwise), the current row, on which the table's cursor stands, and
// whether that row is being edited. Row is the register's grid row; its
// member `code` tells rows apart.
//
// These are the steps the registers' actions are made of; each register
// keeps its own rules (how a code is typed and checked, its messages,
// permissions and audit entries) and calls them in its own order.
template <typename Row>
class RegisterBrowser {
public:
    using Code = decltype(Row::code);
    // The grid row of the table's current record.
    using ReadRow = std::function<Row(const db::Table&)>;
    // Moves the table to the record of a code; false when there is none.
    using Locate = std::function<bool(db::Table&, const Code&)>;
    // The code of the table's current record.
    using CodeOf = std::function<Code(const db::Table&)>;
    // The rows of the grid, in the grid's order, for the open table.
    using ListRows = std::function<QList<Row>(db::Table&)>;

    // The grid shows the table's records in the table's order.
    RegisterBrowser(ReadRow readRow, Locate locate)
        : codeOf_([readRow](const db::Table& t) { return readRow(t).code; }), locate_(std::move(locate)),
          listRows_([readRow](db::Table& t) {
              QList<Row> rows;
              for (t.first(); !t.eof(); t.next())
                  rows.append(readRow(t));
              return rows;
          })
    {
    }
    // The grid's rows are listed otherwise (a query in another order, a
    // second cursor over the table) and need not move the table.
    RegisterBrowser(CodeOf codeOf, Locate locate, ListRows listRows)
        : codeOf_(std::move(codeOf)), locate_(std::move(locate)), listRows_(std::move(listRows))
    {
    }

    // Takes over the opened table and reads the rows; nothing is being
    // edited.
    void open(std::unique_ptr<db::Table> table);
    // Closes the table (cancel a row being edited first) and forgets the rows.
    void close();
    bool isOpen() const { return table_ && table_->active(); }
    db::Table& table() const { return *table_; }

    const QList<Row>& rows() const { return rows_; }
    int currentRow() const { return currentRow_; }  // -1 when there are no rows
    // Selects a row of the grid; ignored while editing or out of range.
    void setCurrentRow(int index);

    bool editing() const { return editing_; }
    // Open, not editing and on a row: what Alterar and Excluir need.
    bool canActOnCurrentRow() const { return isOpen() && !editing_ && currentRow_ >= 0; }
    // Open and editing or on a row: the edit panel shows the table's values.
    bool showsRow() const { return isOpen() && (editing_ || currentRow_ >= 0); }

    // A field of the row being edited or of the current row; empty when
    // there is neither.
    QString fieldText(const QString& field) const { return showsRow() ? table_->asString(field) : QString(); }
    // Sets a field of the row being edited; ignored when nothing is.
    void setFieldValue(const QString& field, const QVariant& value);

    // Locks the current row for editing (Alterar): false without a current
    // row, when its record is gone, or when the lock was not had.
    bool editCurrentRow(Ui& ui, HeldRow held = HeldRow::AskToRetry);
    // The same for the row the table stands on.
    bool editTableRow(Ui& ui, HeldRow held = HeldRow::AskToRetry);
    // Starts a new row of the table, stored only when posted.
    void startInserting();
    // Stores a new row with these values at once, before the rest of it is
    // typed, so that another workstation asking for the same code is
    // refused meanwhile. A refused post is shown and the row discarded;
    // false then. The rows are not read again.
    bool storeNewRow(const QList<std::pair<QString, QVariant>>& values, Ui& ui);
    // Posts the row being edited; a refused post (shown to the user) keeps
    // it being edited. False when nothing was edited or the post was
    // refused. The rows are not read again.
    bool postEdited(Ui& ui);
    // Gravar: postEdited, then the rows are read again.
    bool gravar(Ui& ui);
    // Discards the row being edited; false when nothing was. The rows are
    // not read again.
    bool cancelEdited();
    // Cancelar: cancelEdited, then the rows are read again.
    bool cancelar();
    // Deletes the current row (there must be one; a refusal is shown) and
    // reads the rows again; true when it was deleted, false too when its
    // record is gone.
    bool removeCurrentRow(Ui& ui);
    // Excluir: on a current row, asks the question and on Yes deletes the
    // row as removeCurrentRow.
    bool removeCurrentRowAsking(Ui& ui, const QString& question);

    // Reads the rows again and stays on the table's row when it is still
    // there, else goes to the first.
    void reload();
    // Moves the table and the current row to the row of a code; nothing
    // moves when there is none (false).
    bool positionOn(const Code& code);
    // Makes the row the table stands on the current row (none when it is
    // not in the grid).
    void followTable();
    // The code of the row the table stands on; nullopt when it stands on
    // none.
    std::optional<Code> tableCode() const;

private:
    int indexOf(const Code& code) const;

    CodeOf codeOf_;
    Locate locate_;
    ListRows listRows_;
    std::unique_ptr<db::Table> table_;
    QList<Row> rows_;
    int currentRow_ = -1;
    bool editing_ = false;
};

template <typename Row>
void RegisterBrowser<Row>::open(std::unique_ptr<db::Table> table)
{
    table_ = std::move(table);
    editing_ = false;
    reload();
}

template <typename Row>
void RegisterBrowser<Row>::close()
{
    if (!table_)
        return;
    table_->close();
    table_.reset();
    rows_.clear();
    currentRow_ = -1;
}

template <typename Row>
void RegisterBrowser<Row>::setCurrentRow(int index)
{
    if (!isOpen() || editing_ || index < 0 || index >= rows_.size())
        return;
    positionOn(rows_[index].code);
}

template <typename Row>
void RegisterBrowser<Row>::setFieldValue(const QString& field, const QVariant& value)
{
    if (editing_)
        table_->setValue(field, value);
}

template <typename Row>
bool RegisterBrowser<Row>::editCurrentRow(Ui& ui, HeldRow held)
{
    if (!canActOnCurrentRow() || !positionOn(rows_[currentRow_].code))
        return false;
    return editTableRow(ui, held);
}

template <typename Row>
bool RegisterBrowser<Row>::editTableRow(Ui& ui, HeldRow held)
{
    if (!(held == HeldRow::AskToRetry ? db::editWithRetry(*table_, ui) : editOrShowRefusal(*table_, ui)))
        return false;
    editing_ = true;
    return true;
}

template <typename Row>
void RegisterBrowser<Row>::startInserting()
{
    table_->insert();
    editing_ = true;
}

template <typename Row>
bool RegisterBrowser<Row>::storeNewRow(const QList<std::pair<QString, QVariant>>& values, Ui& ui)
{
    table_->insert();
    for (const auto& [field, value] : values)
        table_->setValue(field, value);
    if (db::postAndSave(*table_, ui))
        return true;
    table_->cancel();
    return false;
}

template <typename Row>
bool RegisterBrowser<Row>::postEdited(Ui& ui)
{
    if (!editing_ || !db::postAndSave(*table_, ui))
        return false;
    editing_ = false;
    return true;
}

template <typename Row>
bool RegisterBrowser<Row>::gravar(Ui& ui)
{
    if (!postEdited(ui))
        return false;
    reload();
    return true;
}

template <typename Row>
bool RegisterBrowser<Row>::cancelEdited()
{
    if (!editing_)
        return false;
    table_->cancel();
    editing_ = false;
    return true;
}

template <typename Row>
bool RegisterBrowser<Row>::cancelar()
{
    if (!cancelEdited())
        return false;
    reload();
    return true;
}

template <typename Row>
bool RegisterBrowser<Row>::removeCurrentRow(Ui& ui)
{
    const bool removed = positionOn(rows_[currentRow_].code) && removeRecordShowingRefusal(*table_, ui);
    reload();
    return removed;
}

template <typename Row>
bool RegisterBrowser<Row>::removeCurrentRowAsking(Ui& ui, const QString& question)
{
    if (!canActOnCurrentRow() || !ui.confirm(question))
        return false;
    return removeCurrentRow(ui);
}

template <typename Row>
void RegisterBrowser<Row>::reload()
{
    const std::optional<Code> keep = tableCode();
    rows_ = listRows_(*table_);
    currentRow_ = -1;
    if (rows_.isEmpty())
        return;
    currentRow_ = keep ? std::max(indexOf(*keep), 0) : 0;
    positionOn(rows_[currentRow_].code);
}

template <typename Row>
bool RegisterBrowser<Row>::positionOn(const Code& code)
{
    if (!locate_(*table_, code))
        return false;
    const int index = indexOf(code);
    if (index >= 0)
        currentRow_ = index;
    return true;
}

template <typename Row>
void RegisterBrowser<Row>::followTable()
{
    const std::optional<Code> code = tableCode();
    currentRow_ = code ? indexOf(*code) : -1;
}

template <typename Row>
std::optional<typename RegisterBrowser<Row>::Code> RegisterBrowser<Row>::tableCode() const
{
    if (!isOpen() || (table_->state() == db::Table::State::Browse && table_->eof() && table_->bof()))
        return std::nullopt;
    return codeOf_(*table_);
}

template <typename Row>
int RegisterBrowser<Row>::indexOf(const Code& code) const
{
    for (int i = 0; i < rows_.size(); ++i) {
        if (rows_[i].code == code)
            return i;
    }
    return -1;
}

}  // namespace registers
