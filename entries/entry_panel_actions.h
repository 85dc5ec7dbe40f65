#pragma once

#include "entries/entry_lookups.h"
#include "entries/entry_panel.h"
#include "entries/entry_panel_parsing.h"
#include "entries/entry_texts.h"

#include <QString>

class Ui;

namespace entries {

// The actions of the entry panel's boxes, run when a box is left: codes
// looked up among the branch's accounts, the standard histories and the
// customers, names appended to the history, codes written as six digits.
// A refusal shows its message, sets the focus on the box and returns false.
// The two batch entry windows share them; their messages differ here and
// there, so the texts are given.
class EntryPanelActions {
public:
    struct Texts {
        QString counterpartMissing;
        QString historyMissing;
    };
    // The messages of the batch entry.
    static Texts batchEntryTexts() { return {entry_text::counterpartMissing, entry_text::historyMissing}; }

    EntryPanelActions(EntryPanel& panel, PanelField& focus, const EntryLookups& lookups, Ui& ui, int branchVariant,
                      Texts texts = batchEntryTexts());

    bool leaveAccount();
    bool leaveCounterpart();
    bool leaveHistoryCode();
    bool leaveOtherAccount();
    bool leaveCustomer();
    bool leaveCostCentre();
    bool leaveBusiness();

    // The checks of Gravar on the batch key and the account box, in order:
    // a number above 99999999, a blank number, a blank type, a blank
    // account. False after telling which.
    bool checkBatchAndAccountBoxes(const ParsedPanel& parsed);
    // The later checks: account 0 (refused without a word), an account that
    // is not the branch's, no side chosen, and for an inclusion a
    // counterpart that is not the branch's.
    bool checkAccountSideAndCounterpart(const ParsedPanel& parsed, bool including);

    // The window's own branch variant keeps the cost centre with the business.
    bool costCentreEnabled() const { return branchVariant_ != costCentreFromBusinessVariant; }
    bool accountExists(qint64 reducedCode) const;
    // Shows the message, moves the focus to the box; false.
    bool refuse(const QString& message, PanelField field);

    const Texts& texts() const { return texts_; }

private:
    EntryPanel& panel_;
    PanelField& focus_;
    const EntryLookups& lookups_;
    Ui& ui_;
    int branchVariant_;
    Texts texts_;
};

}  // namespace entries
