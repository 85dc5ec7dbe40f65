#pragma once

#include "registers/register_actions.h"
#include "registers/register_clone.h"

#include <QList>
#include <QStringList>

#include <functional>

class QBoxLayout;
class QFormLayout;
class QLayout;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableWidget;
class QWidget;
class Ui;

namespace session {
struct SessionContext;
}

namespace registers {

// The frame the windows of the code-keyed registers (levels, histories,
// businesses, cost centres, locations) share: the grid of the register's
// rows, the edit panel, the buttons "Incluir", "Alterar", "Excluir",
// "Gravar", "Cancelar" (optionally "Ajuda?") and "Fechar", and how they
// follow the register. A button runs the register's action (an exception is
// shown), then the window shows the register again: the grid's rows and
// current row, the enabled controls, the panel. Choosing a row in the grid
// makes it the register's current row. Closing the window closes the
// register (a failure is shown).
//
// The window owns the frame beside its register, puts its own fields into
// the panel, gives the frame its View and then has it lay the window out.
//
// Object names: [grid], [incluirButton], [alterarButton], [excluirButton],
// [gravarButton], [cancelarButton], [ajudaButton], [fecharButton],
// [cloneAction]; on pages [pages], [Lista], [Cadastro].
class RegisterWindowFrame {
public:
    // What only the window knows.
    struct View {
        std::function<QList<QStringList>()> gridRows{};  // the texts of each row's columns
        std::function<void()> showPanel{};               // the panel's fields from the register
        QWidget* firstField = nullptr;                   // focused when Incluir or Alterar starts editing
        std::function<void()> fechar{};                  // "Fechar"; closes the window when empty
        std::function<void()> ajuda{};                   // "Ajuda?"; no such button when empty
    };

    RegisterWindowFrame(QWidget& window, RegisterActions& actions, Ui& ui, const QStringList& gridHeaders);

    void setView(View view);

    QTableWidget* grid() const { return grid_; }
    QWidget* panel() const { return panel_; }
    QFormLayout* form() const { return form_; }  // the panel's layout

    // Adds the buttons, after the window's own controls so that Tab and
    // Enter reach them last, and lays the window out top to bottom: the
    // grid, the widgets given, the panel, the buttons.
    void layOut(const QList<QWidget*>& betweenGridAndPanel = {});
    // Lays the window out on two pages, one shown at a time: "Lista" (the
    // layout given, the grid, the buttons but "Gravar" and "Cancelar") while
    // no row is edited, "Cadastro" (the panel, "Gravar", "Cancelar") while
    // one is.
    void layOutOnPages(QLayout* aboveGrid);

    // Opens the register; a failure is shown.
    void openRegister();
    // Closes the register; a failure is shown.
    void closeRegister();

    // Runs an action on the register (an exception is shown), then shows
    // the register again.
    void perform(const std::function<void()>& action);
    void incluir();
    void alterar();

    // Shows the register: the grid, the enabled controls, the panel.
    void refresh();
    // Shows the panel only.
    void showPanel();

    // What is typed into the edit goes to store; what the window fills in
    // does not.
    void bindText(QLineEdit* edit, std::function<void(const QString&)> store);

    // "Clonar Registro P/ Outra Empresa" [cloneAction] in the grid's context
    // menu: copies the register's current row, as request names it, to
    // another company through the picker (disabled without one). Nothing
    // happens while editing or without a current row.
    void addCloneAction(session::SessionContext& session, CompanyPicker* picker,
                        std::function<RegisterCloneRequest()> request);

private:
    // The buttons in one row, or "Gravar" and "Cancelar" in editRow.
    void addButtons(QBoxLayout* row, QBoxLayout* editRow = nullptr);
    void startEditing(bool (RegisterActions::*action)());
    void gridRowChanged();

    QWidget& window_;
    RegisterActions& actions_;
    Ui& ui_;
    View view_;
    bool filling_ = false;

    QTableWidget* grid_ = nullptr;
    QWidget* panel_ = nullptr;
    QFormLayout* form_ = nullptr;
    struct Pages {
        QStackedWidget* stack = nullptr;
        QWidget* list = nullptr;
        QWidget* record = nullptr;
    } pages_;
    struct Buttons {
        QPushButton* incluir = nullptr;
        QPushButton* alterar = nullptr;
        QPushButton* excluir = nullptr;
        QPushButton* gravar = nullptr;
        QPushButton* cancelar = nullptr;
        QPushButton* fechar = nullptr;
    } buttons_;
};

}  // namespace registers
