#pragma once

#include "entries/batch_model.h"

#include <QString>

#include <optional>

namespace entries {

// The boxes of the entry panel, as typed. The controller reads and writes
// them; the window shows them.
struct EntryPanel {
    QString batchNumber;  // "Lote"
    QString batchType;
    QString account;           // "Conta"
    QString counterpart;       // "Contr.partida"
    QString historyCode;       // "Historico": code box
    QString history;           //   text box
    QString reference;         //   the history of the last zero-amount line
    QString amount;            // "Valor"
    std::optional<Side> side;  // "D/C"
    QString otherAccount;      // "Outra Conta"
    QString customer;          // "Cliente/Forn."
    QString document;          // "Documento"
    QString date;              // "Data", dd/mm/yyyy
    QString business;          // "Negócio"
    QString costCentre;        // "Custo"
    QString cheque;            // "Cheque"
    bool verified = false;     // "Conferido" (batch entry by period)
};

// The controls of the entry panel, to say where the focus goes.
enum class PanelField {
    None,
    BatchNumber,
    BatchType,
    Account,
    Counterpart,
    HistoryCode,
    History,
    Amount,
    Side,
    OtherAccount,
    Customer,
    Document,
    Date,
    Business,
    CostCentre,
    Cheque,
    Verified,
    Save,
};

// The panel's boxes in focus order. Branch variants 78, 212 and 260 bring
// the amount, side, other account and date right after the history text.
QList<PanelField> panelFocusOrder(int branchVariant);

// Variants that keep "Outra Conta" and "Contr.partida" from line to line.
bool keepsOtherAccounts(int branchVariant);

// The branch variant whose cost centre follows the business.
inline constexpr int costCentreFromBusinessVariant = 141;

// A typed code: its digits with every blank removed; nullopt for letters
// or signs. An empty text is 0.
std::optional<qint64> typedCode(const QString& typed);

// "%6.6d" of a typed cost centre or business code.
QString sixDigits(qint64 code);

}  // namespace entries
