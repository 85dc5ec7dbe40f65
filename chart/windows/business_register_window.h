#pragma once

#include "chart/business_register.h"
#include "registers/windows/register_window.h"

#include <QWidget>

class QLineEdit;
class Ui;

namespace session {
struct SessionContext;
class FunctionWindowRegistry;
}  // namespace session

namespace chart {

// "Velkor - Cadastro de Negocios" (TFoCadNegocios): the grid of the
// branch's businesses (Enter moves along its columns), the edit panel
// "Descricao" and the buttons; centred on the screen. All state and actions
// are the BusinessRegister's.
//
// Object names: [grid], [descriptionEdit], [incluirButton], [alterarButton],
// [excluirButton], [gravarButton], [cancelarButton], [ajudaButton],
// [fecharButton].
class BusinessRegisterWindow : public registers::RegisterWindow<BusinessRegister> {
    Q_OBJECT
public:
    BusinessRegisterWindow(session::SessionContext& session, Ui& ui, QWidget* parent = nullptr);

private:
    void buildControls();
    QList<QStringList> gridRows() const;
    void showPanel();

    session::SessionContext& session_;
    Ui& ui_;

    QLineEdit* description_ = nullptr;
};

// Registers the window under session::window_keys::negocios.
void registerBusinessRegisterWindow(session::FunctionWindowRegistry& registry);

}  // namespace chart
