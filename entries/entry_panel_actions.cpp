/*
 * Checks and completes the entry panel's boxes as the user leaves them and before a line is kept,
 * using EntryLookups for names. Each failed check goes through refuse, which shows the message,
 * moves the shared focus to the box at fault and returns false. The leave checks accept an empty
 * or zero code without a lookup. The history, other account and customer checks also write into
 * the history box.
 */
#include "entries/entry_panel_actions.h"

#include "common/ui_port.h"
#include "database/engine_error.h"

namespace entries {

EntryPanelActions::EntryPanelActions(EntryPanel& panel, PanelField& focus, const EntryLookups& lookups, Ui& ui,
                                     int branchVariant, Texts texts)
    : panel_(panel), focus_(focus), lookups_(lookups), ui_(ui), branchVariant_(branchVariant), texts_(std::move(texts))
{
}

bool EntryPanelActions::refuse(const QString& message, PanelField field)
{
    ui_.info(message);
    focus_ = field;
    return false;
}

bool EntryPanelActions::accountExists(qint64 reducedCode) const
{
    return lookups_.accountName(reducedCode).has_value();
}

// The checks run in this order, so a number above largestBatchNumber is reported before a blank
// type. The account box counts as blank when only spaces were typed.
bool EntryPanelActions::checkBatchAndAccountBoxes(const ParsedPanel& parsed)
{
    const BatchKey& batch = parsed.line.batch;
    if (batch.number > largestBatchNumber)
        return refuse(entry_text::batchTooLarge, PanelField::BatchNumber);
    if (batch.number == 0)
        return refuse(entry_text::batchBlank, PanelField::BatchNumber);
    if (batch.type == 0)
        return refuse(entry_text::typeBlank, PanelField::BatchType);
    if (QString(panel_.account).remove(QLatin1Char(' ')).isEmpty())
        return refuse(entry_text::accountBlank, PanelField::Account);
    return true;
}

bool EntryPanelActions::checkAccountSideAndCounterpart(const ParsedPanel& parsed, bool including)
{
    // Account 0 sends the focus back to the account box without a message.
    if (parsed.account && *parsed.account == 0) {
        focus_ = PanelField::Account;
        return false;
    }
    if (!parsed.account || !accountExists(*parsed.account))
        return refuse(entry_text::accountMissing, PanelField::Account);
    if (!panel_.side)
        return refuse(entry_text::sideMissing, PanelField::Side);
    // A counterpart to an account that does not exist would leave a line no
    // book can place: refused here even when its box was never left.
    if (including && (!parsed.counterpart || (*parsed.counterpart != 0 && !accountExists(*parsed.counterpart))))
        return refuse(texts_.counterpartMissing, PanelField::Counterpart);
    return true;
}

bool EntryPanelActions::leaveAccount()
{
    const auto code = typedCode(panel_.account);
    if (code && *code == 0)
        return true;
    if (!code || !accountExists(*code))
        return refuse(entry_text::accountMissing, PanelField::Account);
    return true;
}

bool EntryPanelActions::leaveCounterpart()
{
    const auto code = typedCode(panel_.counterpart);
    if (code && *code == 0)
        return true;
    if (!code || !accountExists(*code))
        return refuse(texts_.counterpartMissing, PanelField::Counterpart);
    return true;
}

bool EntryPanelActions::leaveHistoryCode()
{
    const auto code = typedCode(panel_.historyCode);
    if (code && *code == 0)
        return true;
    const auto text = code ? lookups_.historyText(*code) : std::nullopt;
    if (!text)
        return refuse(texts_.historyMissing, PanelField::HistoryCode);
    // The code's text replaces whatever the history box held.
    panel_.history = *text;
    return true;
}

bool EntryPanelActions::leaveOtherAccount()
{
    const auto code = typedCode(panel_.otherAccount);
    if (code && *code == 0)
        return true;
    const auto name = code ? lookups_.accountName(*code) : std::nullopt;
    if (!name)
        return refuse(entry_text::otherAccountMissing, PanelField::OtherAccount);
    // The name is appended to the history text after a space, not put in its place.
    panel_.history += QLatin1Char(' ') + *name;
    return true;
}

bool EntryPanelActions::leaveCustomer()
{
    const auto code = typedCode(panel_.customer);
    if (code && *code == 0)
        return true;
    const auto name = code ? lookups_.customerName(*code) : std::nullopt;
    if (!name)
        return refuse(entry_text::customerMissing, PanelField::Customer);
    panel_.history += QLatin1Char(' ') + *name;
    return true;
}

bool EntryPanelActions::leaveCostCentre()
{
    // A blank box is left as typed; any other code is padded to six digits.
    if (panel_.costCentre.trimmed().isEmpty())
        return true;
    const auto code = typedCode(panel_.costCentre);
    if (!code)
        return refuse(db::engine_text::notAValidInteger(panel_.costCentre), PanelField::CostCentre);
    panel_.costCentre = sixDigits(*code);
    return true;
}

bool EntryPanelActions::leaveBusiness()
{
    const auto code = typedCode(panel_.business);
    if (!code)
        return refuse(db::engine_text::notAValidInteger(panel_.business), PanelField::Business);
    // When costCentreEnabled() is false, the cost centre takes the business code padded to six
    // digits: 57 gives "000057", and an empty business box gives "000000". The business box itself
    // stays as typed.
    if (!costCentreEnabled())
        panel_.costCentre = sixDigits(*code);
    return true;
}

}  // namespace entries
