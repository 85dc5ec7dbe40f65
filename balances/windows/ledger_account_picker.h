#pragma once

#include "entries/entry_lists.h"

#include <QWidget>

#include <functional>
#include <optional>

class QComboBox;
class QLineEdit;
class Ui;

namespace balances {

// The account of a ledger inquiry: a six-digit code box and the branch's
// accounts by name beside it. Typing a code shows that account in the list;
// leaving the box looks the code up and, when it is not in the chart, says
// "Codigo Da Conta Nao Cadastrada" and puts the current account back;
// choosing in the list puts the chosen code in the box. The current account
// is the last one accepted.
//
// Object names: [accountEdit], [accountList].
class LedgerAccountPicker : public QWidget {
    Q_OBJECT
public:
    // exists: whether a code is an account of the branch's chart.
    LedgerAccountPicker(Ui& ui, std::function<bool(qint64)> exists, QWidget* parent = nullptr);

    // The accounts by name (code, name); the first in code order becomes current.
    void setAccounts(const QList<entries::ListChoice>& byName);
    // Accepts the code in the box when it changed since it was last
    // accepted; false (told) when it is not an account.
    bool acceptTyped();
    std::optional<qint64> current() const { return current_; }

    QLineEdit* box() const { return box_; }

private:
    void showCurrent();
    void showInList(const QString& typed);

    Ui& ui_;
    std::function<bool(qint64)> exists_;
    QLineEdit* box_;
    QComboBox* list_;
    std::optional<qint64> current_;
    bool accepting_ = false;  // a message box shown while accepting takes the focus
};

}  // namespace balances
