#pragma once

#include "entries/entry_line.h"
#include "entries/entry_panel.h"
#include "entries/stored_line.h"

#include <QString>

#include <optional>

namespace entries {

// A box the panel's conversion refused: the message to show and the box
// the focus goes to.
struct PanelRefusal {
    QString message;
    PanelField field = PanelField::None;
};

// The panel's boxes converted onto a line. The account and counterpart
// boxes are kept apart, since their checks come later and in an order of
// each window's own.
struct ParsedPanel {
    EntryLine line;
    std::optional<qint64> account;        // nullopt: letters
    std::optional<qint64> counterpart;    // nullopt: letters; 0: none
    std::optional<PanelRefusal> refusal;  // set: nothing else is
};

// Converts the boxes, in the order batch number, type, amount, date,
// history code, business and cost centre, onto `base` (the stored line of a
// change, an empty line otherwise), stopping at the first box that is not
// a value of its kind: letters in a number, an amount that is negative or
// has more than two decimals, a date that is blank or not a date.
ParsedPanel parseEntryPanel(const EntryPanel& panel, EntryLine base, int branch);

// The boxes of a stored line, as Alterar shows them. sideKnown: D_C holds a
// value (a null D_C leaves "D/C" unchosen).
EntryPanel panelOfStoredLine(const StoredLine& stored, bool sideKnown);

// The boxes of a new line started from `from`: its batch, date, amount,
// history (when keepHistory), history code, business and cheque. With the
// cost centre following the business, "Custo" shows the business.
EntryPanel panelOfNewLine(const EntryLine& from, bool keepHistory, bool costCentreFollowsBusiness);

}  // namespace entries
