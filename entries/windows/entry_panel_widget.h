#pragma once

#include "entries/entry_lists.h"
#include "entries/entry_panel.h"

#include <QHash>
#include <QList>
#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QToolButton;

namespace db {
class Database;
}

namespace entries {

// The entry panel of the batch entry windows: a box for each field, the
// lists beside them and the "+" buttons that read the lists again. It shows
// an EntryPanel and reads the typed boxes back into one; what leaving a box
// does is the controller's (leaveAction).
//
// Object names: [batchNumberEdit], [batchTypeEdit], [balanceEdit],
// [accountEdit], [accountPlusButton], [accountList], [counterpartEdit],
// [counterpartPlusButton], [counterpartList], [historyCodeEdit],
// [historyPlusButton], [historyList], [historyEdit], [referenceEdit],
// [amountEdit], [sideChoice], [otherAccountEdit], [otherAccountPlusButton],
// [otherAccountList], [customerEdit], [customerList], [documentEdit],
// [dateEdit], [businessEdit], [businessList], [costCentreEdit],
// [costCentreList], [chequeEdit], [verifiedCheck].
class EntryPanelWidget : public QWidget {
    Q_OBJECT
public:
    struct Options {
        bool balance = true;           // "Saldo"
        bool verified = false;         // "Conferido"
        bool counterpartPlus = false;  // a "+" beside "Contr.partida"
    };

    explicit EntryPanelWidget(Options options, QWidget* parent = nullptr);

    void setAccounts(const QList<ListChoice>& accounts);  // the three account lists
    void setHistories(const QList<ListChoice>& histories);
    void setBusinesses(const QList<ListChoice>& businesses);
    void setCostCentres(const QList<ListChoice>& costCentres);
    void setCustomers(const QList<ListChoice>& customers);
    // Reads the histories, and the branch's businesses, cost centres and
    // customers, into their lists.
    void readOtherLists(db::Database& database, int branch);

    // Writes every box from the panel and puts each list on its box's code.
    void showPanel(const EntryPanel& panel);
    // The boxes as typed.
    void readPanel(EntryPanel& panel) const;
    void setBalance(const QString& text);
    void setBatchEditable(bool editable);
    void setCostCentreEnabled(bool enabled);

    // Chains the boxes (each followed by its list) in that order, ending at `save`.
    void setFocusOrder(const QList<PanelField>& order, QWidget* save);
    QWidget* control(PanelField field) const { return controls_.value(field); }
    void focusField(PanelField field);

    // Runs the field action of a box that was left (or whose list was
    // closed on a choice); false keeps the focus in the box.
    std::function<bool(PanelField)> leaveAction;

signals:
    // A "+" button: the lists are to be read again, then the focus put in
    // the box named.
    void accountsRereadAsked(entries::PanelField focusAfter);
    void historiesRereadAsked();

private:
    QLineEdit* addBox(PanelField field, const char* name, int maxLength);
    QComboBox* addList(PanelField field, const char* name);
    QToolButton* addPlus(const char* name);
    void watchLeaving(QWidget* box, PanelField field);
    void leave(PanelField field);
    void chooseInList(PanelField field, int item, bool focusBox);
    static void fillList(QComboBox* list, const QList<ListChoice>& choices);
    static void selectCode(QComboBox* list, const QString& code);

    QHash<PanelField, QWidget*> controls_;
    QHash<PanelField, QComboBox*> lists_;
    QLineEdit* batchNumber_ = nullptr;
    QLineEdit* batchType_ = nullptr;
    QLineEdit* balance_ = nullptr;
    QLineEdit* account_ = nullptr;
    QLineEdit* counterpart_ = nullptr;
    QLineEdit* historyCode_ = nullptr;
    QLineEdit* history_ = nullptr;
    QLineEdit* reference_ = nullptr;
    QLineEdit* amount_ = nullptr;
    QComboBox* side_ = nullptr;
    QLineEdit* otherAccount_ = nullptr;
    QLineEdit* customer_ = nullptr;
    QLineEdit* document_ = nullptr;
    QLineEdit* date_ = nullptr;
    QLineEdit* business_ = nullptr;
    QLineEdit* costCentre_ = nullptr;
    QLineEdit* cheque_ = nullptr;
    QCheckBox* verified_ = nullptr;
    bool leaving_ = false;
};

}  // namespace entries
