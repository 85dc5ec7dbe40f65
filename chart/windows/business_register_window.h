#pragma once

#include "chart/business_register.h"

#include <QWidget>

class QLineEdit;
class QPushButton;
class QTableWidget;
class Ui;

namespace session {
struct SessionContext;
class FunctionWindowRegistry;
}

namespace chart {

// "Velkor - Cadastro de Negocios" (TFoCadNegocios): the grid of the
// branch's businesses, the edit panel "Descricao" and the buttons. All state
// and actions are the BusinessRegister's.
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

public slots:
    void incluir();
    void alterar();
    void gravar();
    void cancelar();
    void excluir();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void refresh();
    void showPanel();
    void gridRowChanged();
    template <typename Action>
    void perform(Action action);

    session::SessionContext& session_;
    Ui& ui_;
    BusinessRegister register_;
    bool filling_ = false;
    bool centred_ = false;

    QTableWidget* grid_ = nullptr;
    QWidget* panel_ = nullptr;
    QLineEdit* description_ = nullptr;
    QPushButton* incluir_ = nullptr;
    QPushButton* alterar_ = nullptr;
    QPushButton* excluir_ = nullptr;
    QPushButton* gravar_ = nullptr;
    QPushButton* cancelar_ = nullptr;
    QPushButton* ajuda_ = nullptr;
    QPushButton* fechar_ = nullptr;
};

// Registers the window under session::window_keys::negocios.
void registerBusinessRegisterWindow(session::FunctionWindowRegistry& registry);

} // namespace chart
