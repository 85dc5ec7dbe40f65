#pragma once

#include "registers/browsed_register.h"
#include "registers/register_clone.h"
#include "reporting/pick_list.h"

#include <QList>
#include <QString>

class Ui;

namespace session {
struct SessionContext;
}

namespace chart {

// One row of the history register's grid.
struct HistoryRow {
    int code = 0;
    QString text;
    QString account;  // HContaCtb as text, empty when none
};

// The register of standard history texts (Histcon, one list for every
// branch), window "Cadastro de Historicos", shown in the order "Nome".
// Unlike the level and business registers, a new history is stored only at
// Gravar. The account of a history is not typed: it is picked from the
// branch's accounts through the pick list.
class HistoryRegister final : public registers::BrowsedRegister<HistoryRow> {
public:
    HistoryRegister(session::SessionContext& session, Ui& ui);
    ~HistoryRegister() override;

    // Throws db::EngineError when the table cannot be opened.
    void open() override;

    bool including() const { return editing() && including_; }

    // The edit panel: "Nome" and "Conta Contabil".
    QString text() const;
    QString account() const;
    void setText(const QString& text);  // only while editing
    // The text the pick list wrote into "Conta Contabil": a reduced code,
    // or empty for none. Only while editing.
    void setAccount(const QString& pickedCode);

    // The pick list over the branch's accounts, for "Conta Contabil".
    reporting::PickListSettings accountPickList() const;

    bool incluir() override;
    bool alterar() override;
    bool gravar() override;
    bool cancelar() override;
    bool excluir() override;

    // The clone facility's arguments for the current history: key
    // "Hcodigo" of "Histcon.DB".
    registers::RegisterCloneRequest cloneRequest() const;

private:
    session::SessionContext& session_;
    Ui& ui_;
    bool including_ = false;
};

}  // namespace chart
