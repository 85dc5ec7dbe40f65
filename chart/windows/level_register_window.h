#pragma once

#include "chart/level_register.h"
#include "registers/windows/register_window.h"

#include <QWidget>

class QLineEdit;
class Ui;

namespace session {
struct SessionContext;
class FunctionWindowRegistry;
}  // namespace session

namespace registers {
class CompanyPicker;
}

namespace chart {

// "Cadastro de Nivel 1" ... "Cadastro de Nivel 8": the grid of the level
// codes of the branch, the edit panel ("Nome", "Classif.  Auxiliar") and
// the buttons; the grid's context menu clones the current row to another
// company. All state and actions are the LevelRegister's.
//
// Object names: grid [grid], [descriptionEdit], [auxiliaryEdit],
// [incluirButton], [alterarButton], [excluirButton], [gravarButton],
// [cancelarButton], [fecharButton], the context action [cloneAction].
class LevelRegisterWindow : public registers::RegisterWindow<LevelRegister> {
    Q_OBJECT
public:
    // picker: where clones go; without one the clone action is disabled.
    LevelRegisterWindow(const LevelDefinition& definition, session::SessionContext& session, Ui& ui,
                        registers::CompanyPicker* picker, QWidget* parent = nullptr);

private:
    void buildControls();
    QList<QStringList> gridRows() const;
    void showPanel();

    QLineEdit* description_ = nullptr;
    QLineEdit* auxiliary_ = nullptr;
};

// Registers the eight level windows under session::window_keys::nivel(1..8),
// cloning through the program's company picker.
void registerLevelRegisterWindows(session::FunctionWindowRegistry& registry);
// The same with another picker (null: no clones).
void registerLevelRegisterWindows(session::FunctionWindowRegistry& registry, registers::CompanyPicker* picker);

}  // namespace chart
