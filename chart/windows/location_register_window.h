#pragma once

#include "chart/location_register.h"
#include "registers/windows/register_window.h"

#include <QWidget>

class QLineEdit;
class Ui;

namespace session {
struct SessionContext;
class FunctionWindowRegistry;
}  // namespace session

namespace chart {

// "Cadastro de Locais" (TfoCadLocais), centred on the screen, with one of
// its two pages visible: "Lista" (a code search box, a description search
// box, the read-only grid, "Incluir", "Alterar", "Excluir", "Fechar") and
// "Cadastro" ("Código" read-only, "Descrição", "Gravar", "Cancelar").
// Entering a search box empties both and orders the list by that box's
// field. All state and actions are the LocationRegister's.
//
// Object names: [pages], [Lista], [Cadastro], [grid], [codeSearch],
// [descriptionSearch], [codeEdit], [descriptionEdit], [incluirButton],
// [alterarButton], [excluirButton], [fecharButton], [gravarButton],
// [cancelarButton].
class LocationRegisterWindow : public registers::RegisterWindow<LocationRegister> {
    Q_OBJECT
public:
    LocationRegisterWindow(session::SessionContext& session, Ui& ui, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void searchEntered(LocationRegister::Order order);

    QLineEdit* codeSearch_ = nullptr;
    QLineEdit* descriptionSearch_ = nullptr;
    QLineEdit* code_ = nullptr;
    QLineEdit* description_ = nullptr;
};

// Registers the window under session::window_keys::locais.
void registerLocationRegisterWindow(session::FunctionWindowRegistry& registry);

}  // namespace chart
