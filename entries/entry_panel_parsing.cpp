/*
 * Turns the entry panel's typed boxes into an entry line and back. parseEntryPanel fills a copy of
 * the base line box by box and returns at the first box it cannot take, with the message and the
 * box the focus goes to. It only converts the account and counterpart boxes and leaves their
 * checks to the window. panelOfStoredLine and panelOfNewLine go the other way, giving box texts
 * for a change or for the next inclusion.
 */
#include "entries/entry_panel_parsing.h"

#include "common/dates.h"
#include "common/text_format.h"
#include "database/engine_error.h"
#include "database/typed_values.h"
#include "entries/entry_texts.h"

namespace entries {

namespace {

// A refused result keeps a default line, so callers look at refusal before anything else.
ParsedPanel refused(const QString& message, PanelField field)
{
    ParsedPanel parsed;
    parsed.refusal = PanelRefusal{message, field};
    return parsed;
}

// Every number box holding letters gets this wording, with the text quoted exactly as typed.
ParsedPanel notAnInteger(const QString& typed, PanelField field)
{
    return refused(db::engine_text::notAValidInteger(typed), field);
}

}  // namespace

ParsedPanel parseEntryPanel(const EntryPanel& panel, EntryLine base, int branch)
{
    ParsedPanel parsed;
    EntryLine& line = parsed.line;
    // Fields no box sets, such as the customer, keep the base's values.
    line = std::move(base);

    const auto number = typedCode(panel.batchNumber);
    if (!number)
        return notAnInteger(panel.batchNumber, PanelField::BatchNumber);
    const auto type = typedCode(panel.batchType);
    // A type that does not fit 32767 gets the same not-an-integer message as letters; 40000 is
    // refused here.
    if (!type || *type > 32767)
        return notAnInteger(panel.batchType, PanelField::BatchType);
    // The branch comes from the caller, never from a box.
    line.batch = {branch, *number, static_cast<int>(*type)};

    const QString amountText = panel.amount.trimmed();
    // A blank amount is zero rather than a refusal.
    const auto amount = amountText.isEmpty() ? std::optional<Money>(Money()) : Money::parse(amountText);
    // Units that are not a whole multiple of UnitsPerCent hold a fraction of a cent, that is a
    // third decimal.
    if (!amount || amount->isNegative() || amount->units() % Money::UnitsPerCent != 0)
        return refused(entry_text::invalidAmount(panel.amount), PanelField::Amount);
    line.amount = *amount;

    // A blank date is caught before parsing so that it gets its own message instead of
    // not-a-valid-date.
    if (db::typedDateIsBlank(panel.date))
        return refused(entry_text::dateBlank, PanelField::Date);
    const auto date = parseDate(panel.date.trimmed());
    if (!date)
        return refused(db::engine_text::notAValidDate(panel.date), PanelField::Date);
    line.date = *date;

    const auto historyCode = typedCode(panel.historyCode);
    if (!historyCode)
        return notAnInteger(panel.historyCode, PanelField::HistoryCode);
    line.historyCode = *historyCode;
    const auto business = typedCode(panel.business);
    if (!business)
        return notAnInteger(panel.business, PanelField::Business);
    line.business = *business;
    // A blank box clears the base's cost centre; a number is stored as six digits.
    if (!panel.costCentre.trimmed().isEmpty()) {
        const auto costCentre = typedCode(panel.costCentre);
        if (!costCentre)
            return notAnInteger(panel.costCentre, PanelField::CostCentre);
        line.costCentre = sixDigits(*costCentre);
    } else {
        line.costCentre.clear();
    }
    line.history = panel.history;
    line.document = panel.document;
    line.cheque = panel.cheque;
    // With no side chosen the base's side stays; refusing a missing side is left to the window's
    // checks.
    if (panel.side)
        line.side = *panel.side;
    // Letters here are no refusal: nullopt marks them for the later account checks.
    parsed.account = typedCode(panel.account);
    if (parsed.account)
        line.account = *parsed.account;
    parsed.counterpart = typedCode(panel.counterpart);
    return parsed;
}

EntryPanel panelOfStoredLine(const StoredLine& stored, bool sideKnown)
{
    const EntryLine& l = stored.line;
    EntryPanel panel;
    panel.batchNumber = QString::number(l.batch.number);
    panel.batchType = QString::number(l.batch.type);
    panel.account = QString::number(l.account);
    panel.customer = QString::number(l.customer);
    // History code 0 shows as an empty box.
    panel.historyCode = l.historyCode ? QString::number(l.historyCode) : QString();
    panel.history = l.history;
    panel.amount = formatNumberBr(l.amount);
    panel.side = sideKnown ? std::optional<Side>(l.side) : std::nullopt;
    panel.document = l.document;
    panel.date = formatDate(l.date);
    panel.business = QString::number(l.business);
    panel.costCentre = l.costCentre;
    panel.cheque = l.cheque;
    panel.verified = stored.verified;
    return panel;
}

EntryPanel panelOfNewLine(const EntryLine& from, bool keepHistory, bool costCentreFollowsBusiness)
{
    EntryPanel panel;
    // A zero batch number or type shows empty, so the user types a fresh one.
    panel.batchNumber = from.batch.number ? QString::number(from.batch.number) : QString();
    panel.batchType = from.batch.type ? QString::number(from.batch.type) : QString();
    panel.date = formatDate(from.date);
    panel.amount = formatNumberBr(from.amount);
    panel.history = keepHistory ? from.history : QString();
    panel.historyCode = from.historyCode ? QString::number(from.historyCode) : QString();
    panel.business = QString::number(from.business);
    panel.cheque = from.cheque;
    // Otherwise "Custo" stays empty, as do account, customer, document and side.
    if (costCentreFollowsBusiness)
        panel.costCentre = sixDigits(from.business);
    return panel;
}

}  // namespace entries
