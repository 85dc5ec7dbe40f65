#pragma once

#include "chart/business_register.h"
#include "registers/windows/register_window_frame.h"

#include <QWidget>

class QLineEdit;
class Ui;

namespace session {
struct SessionContext;
class FunctionWindowRegistry;
}

namespace chart {

// "Velkor - Cadastro de Negocios" (TFoCadNegocios): the grid of the
// branch's businesses (Enter moves along its columns), the edit panel
// "Descricao" and the buttons; centred on the screen. All state and actions
// are the BusinessRegister's.
//
// Object names: [grid], [descriptionEdit], [incluirButton], [alterarButton],
// [excluirButton], [gravarButton], [cancelarButton], [ajudaButton],
// [fecharButton].
class BusinessRegisterWindow : public QWidget {
    Q_OBJECT
public:
    BusinessRegisterWindow(session::SessionContext& session, Ui& ui, QWidget* parent = nullptr);
    ~BusinessRegisterWindow() override;

    bool isOpen() const { return register_.isOpen(); }
    BusinessRegister& businessRegister() { return register_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    QList<QStringList> gridRows() const;
    void showPanel();

    session::SessionContext& session_;
    Ui& ui_;
    BusinessRegister register_;
    registers::RegisterWindowFrame frame_;

    QLineEdit* description_ = nullptr;
};

// Registers the window under session::window_keys::negocios.
void registerBusinessRegisterWindow(session::FunctionWindowRegistry& registry);

} // namespace chart
