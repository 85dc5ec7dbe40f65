#pragma once

#include "chart/history_register.h"
#include "registers/windows/register_window.h"

#include <QWidget>

class QLineEdit;
class QToolButton;
class Ui;

namespace session {
struct SessionContext;
class FunctionWindowRegistry;
}  // namespace session

namespace registers {
class CompanyPicker;
}

namespace chart {

// "Cadastro de Historicos" (TFOCadHistoricos): the grid of the standard
// history texts, the edit panel ("Nome" and the read-only "Conta Contabil"
// with its search button) and the buttons; the grid's context menu clones
// the current history to another company. All state and actions are the
// HistoryRegister's.
//
// Object names: [grid], [textEdit], [accountEdit], [accountSearchButton],
// [incluirButton], [alterarButton], [excluirButton], [gravarButton],
// [cancelarButton], [fecharButton], the context action [cloneAction].
class HistoryRegisterWindow : public registers::RegisterWindow<HistoryRegister> {
    Q_OBJECT
public:
    // picker: where clones go; without one the clone action is disabled.
    HistoryRegisterWindow(session::SessionContext& session, Ui& ui, registers::CompanyPicker* picker,
                          QWidget* parent = nullptr);

public slots:
    // The search button of "Conta Contabil": the pick list over the accounts.
    void pickAccount();

private:
    void buildControls();
    QList<QStringList> gridRows() const;
    void showPanel();

    session::SessionContext& session_;
    Ui& ui_;

    QLineEdit* text_ = nullptr;
    QLineEdit* account_ = nullptr;
    QToolButton* accountSearch_ = nullptr;
};

// Registers the window under session::window_keys::historicos, cloning
// through the program's company picker.
void registerHistoryRegisterWindow(session::FunctionWindowRegistry& registry);
// The same with another picker (null: no clones).
void registerHistoryRegisterWindow(session::FunctionWindowRegistry& registry, registers::CompanyPicker* picker);

}  // namespace chart
