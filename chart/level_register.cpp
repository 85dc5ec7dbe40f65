/*
 * Runs one level table of the session's branch as a browsed register. The first lambda turns the
 * current record into a LevelRow using the LevelDefinition's field names; the second locates a row
 * by branch and code. open filters the table on the branch and resets mode and order. incluir
 * validates and formats the typed number, checks the key under the primary index, stores the new
 * row at once, and then keeps the grid in description order until the next open. mode_ records
 * that the last edit began with incluir, which cancelar uses to delete the row incluir stored.
 */
#include "chart/level_register.h"

#include "common/ui_port.h"
#include "database/branch_filter.h"
#include "database/table.h"
#include "registers/new_code_prompt.h"
#include "session/session_context.h"

namespace chart {

namespace {

const QString branchField = QStringLiteral("Filial");
const QString descriptionIndex = QStringLiteral("Descricao");

}  // namespace

// The locate lambda matches both key fields, so a code is found only within the session's branch.
LevelRegister::LevelRegister(const LevelDefinition& definition, session::SessionContext& session, Ui& ui)
    : BrowsedRegister(
          [this](const db::Table& t) {
              return LevelRow{t.asString(definition_.codeField), t.asString(definition_.descriptionField),
                              t.asString(definition_.auxiliaryField)};
          },
          [this](db::Table& t, const QString& code) {
              return t.locate({branchField, definition_.codeField}, {session_.branchCode, code});
          }),
      definition_(definition), session_(session), ui_(ui)
{
}

LevelRegister::~LevelRegister()
{
    closeQuietly();
}

void LevelRegister::open()
{
    auto table = std::make_unique<db::Table>(*session_.company, definition_.tableFile);
    // Filtering before open keeps other branches' rows out of the grid and out of the lookups.
    db::restrictToBranch(*table, session_.branchCode);
    table->open();
    // Primary order and a blank mode are the starting state; resetting the flag matters because
    // setOrderByDescription skips the switch while it is true.
    orderedByDescription_ = false;
    mode_ = QLatin1Char(' ');
    browser_.open(std::move(table));
}

QString LevelRegister::description() const
{
    return browser_.fieldText(definition_.descriptionField);
}

QString LevelRegister::auxiliary() const
{
    return browser_.fieldText(definition_.auxiliaryField);
}

void LevelRegister::setDescription(const QString& text)
{
    browser_.setFieldValue(definition_.descriptionField, text);
}

void LevelRegister::setAuxiliary(const QString& text)
{
    browser_.setFieldValue(definition_.auxiliaryField, text);
}

bool LevelRegister::incluir()
{
    if (!isOpen() || editing())
        return false;
    const std::optional<QString> answer = registers::askNewCode(ui_);
    if (!answer)
        return false;

    db::Table& table = browser_.table();
    bool stored = false;
    bool isInteger = false;
    const qint64 number = answer->trimmed().toLongLong(&isInteger);
    // Accepts only 0 up to the level's largest code, e.g. 0 to 999 for level 2; negatives,
    // fractions and text are refused.
    if (!isInteger || number < 0 || number > definition_.largestCode) {
        registers::refuseInvalidCode(ui_);
    } else {
        // Level 2 turns 7 into "007", the form the table keeps.
        const QString code = definition_.formatCode(static_cast<int>(number));
        // The key check needs the primary index; the description order is
        // put back below.
        table.setIndexName(QString());
        // The flag follows the index just chosen, so setOrderByDescription below switches back.
        orderedByDescription_ = false;
        if (table.findKey({session_.branchCode, code})) {
            ui_.info(QStringLiteral("Codigo ja existe"));
        } else {
            // The row is written now with only branch and code; its description comes in the edit
            // that follows.
            stored = browser_.storeNewRow({{branchField, session_.branchCode}, {definition_.codeField, code}}, ui_);
        }
    }

    // A refused or duplicate code still sets the mode, switches to description order and reloads,
    // so the method returns true in every case past the prompt.
    mode_ = QLatin1Char('I');
    setOrderByDescription();
    browser_.reload();
    if (stored)
        browser_.editTableRow(ui_);
    return true;
}

bool LevelRegister::alterar()
{
    if (!browser_.editCurrentRow(ui_))
        return false;
    mode_ = QLatin1Char('A');
    return true;
}

bool LevelRegister::gravar()
{
    // A refused post keeps the row in edit state, so that it can be
    // corrected or cancelled; the window stays in editing state with it.
    return browser_.gravar(ui_);
}

bool LevelRegister::cancelar()
{
    if (!editing())
        return false;
    // Read before cancelEdited so that the row incluir stored can be found again afterwards.
    const std::optional<QString> code = browser_.tableCode();
    browser_.cancelEdited();
    if (mode_ == QLatin1Char('I') && code) {
        // The row Incluir stored goes again, code included.
        browser_.positionOn(*code);
        // Deletes only when positioning landed on that exact code; a refused delete is shown and
        // the reload still runs.
        if (browser_.tableCode() == code)
            registers::removeRecordShowingRefusal(browser_.table(), ui_);
    }
    browser_.reload();
    return true;
}

bool LevelRegister::excluir()
{
    return browser_.removeCurrentRowAsking(ui_, QStringLiteral("Confirma eliminação desta nivel ?"));
}

registers::RegisterCloneRequest LevelRegister::cloneRequest() const
{
    registers::RegisterCloneRequest request;
    request.keyNames = definition_.cloneKeyNames();
    request.tableFile = definition_.cloneTableFile();
    if (currentRow() >= 0)
        request.keyValues = QString::number(session_.branchCode) + QLatin1Char('|') + rows()[currentRow()].code;
    return request;
}

void LevelRegister::setOrderByDescription()
{
    // Avoids setting the index again on each later incluir.
    if (orderedByDescription_)
        return;
    browser_.table().setIndexName(descriptionIndex);
    orderedByDescription_ = true;
}

}  // namespace chart
