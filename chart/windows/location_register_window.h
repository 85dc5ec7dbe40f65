#pragma once

#include "chart/location_register.h"

#include <QWidget>

class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableWidget;
class Ui;

namespace session {
struct SessionContext;
class FunctionWindowRegistry;
}

namespace chart {

// "Cadastro de Locais" (TfoCadLocais), centred on the screen, with one of
// its two pages visible: "Lista" (the read-only grid, a code search box and
// a description search box, "Incluir", "Alterar", "Excluir", "Fechar") and
// "Cadastro" ("Código" read-only, "Descrição", "Gravar", "Cancelar").
// Entering a search box empties both and orders the list by that box's
// field. All state and actions are the LocationRegister's.
//
// Object names: [pages], [grid], [codeSearch], [descriptionSearch],
// [codeEdit], [descriptionEdit], [incluirButton], [alterarButton],
// [excluirButton], [fecharButton], [gravarButton], [cancelarButton].
class LocationRegisterWindow : public QWidget {
    Q_OBJECT
public:
    LocationRegisterWindow(session::SessionContext& session, Ui& ui, QWidget* parent = nullptr);
    ~LocationRegisterWindow() override;

    bool isOpen() const { return register_.isOpen(); }
    LocationRegister& locationRegister() { return register_; }

public slots:
    void incluir();
    void alterar();
    void gravar();
    void cancelar();
    void excluir();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void refresh();
    void searchEntered(LocationRegister::Order order);
    template <typename Action>
    void perform(Action action);

    session::SessionContext& session_;
    Ui& ui_;
    LocationRegister register_;
    bool filling_ = false;

    QStackedWidget* pages_ = nullptr;
    QWidget* listPage_ = nullptr;
    QWidget* recordPage_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QLineEdit* codeSearch_ = nullptr;
    QLineEdit* descriptionSearch_ = nullptr;
    QLineEdit* code_ = nullptr;
    QLineEdit* description_ = nullptr;
    QPushButton* incluir_ = nullptr;
    QPushButton* alterar_ = nullptr;
    QPushButton* excluir_ = nullptr;
    QPushButton* fechar_ = nullptr;
    QPushButton* gravar_ = nullptr;
    QPushButton* cancelar_ = nullptr;
};

// Registers the window under session::window_keys::locais.
void registerLocationRegisterWindow(session::FunctionWindowRegistry& registry);

} // namespace chart
