#pragma once

#include "chart/branch_register.h"

#include <QHash>
#include <QWidget>

class QLabel;
class QPushButton;
class Ui;

namespace session {
struct SessionContext;
class FunctionWindowRegistry;
}  // namespace session

namespace chart {

// "Cadastro de Filiais" (TFoCadFilial): the session's branch row and its
// accounting configuration row on one page "Cadastro", with "Gravar" and
// "Cancelar". The logo's context menu removes, loads and saves the logo;
// the button beside "Cod.Municipio" picks a municipality. Fixed size,
// centred on the screen. All state and actions are the BranchRegister's.
//
// Object names: each field's editor is named after its field ("NOME",
// "DATAPROCES", "Data"...), the municipality search [municipalitySearchButton],
// the logo [logo] with the actions [removeLogoAction], [loadLogoAction],
// [saveLogoAction], and [gravarButton], [cancelarButton].
class BranchRegisterWindow : public QWidget {
    Q_OBJECT
public:
    BranchRegisterWindow(session::SessionContext& session, Ui& ui, session::FunctionAccessCheck accessCheck,
                         QWidget* parent = nullptr);
    ~BranchRegisterWindow() override;

    // Asks function 9 and locks the rows; false when the window must not
    // open (it then shows nothing and should be freed).
    bool open();
    BranchRegister& branchRegister() { return register_; }

    // The logo's actions once a file was chosen.
    bool loadLogoFrom(const QString& path);
    bool saveLogoTo(const QString& path);

public slots:
    void gravar();
    void cancelar();
    void pickMunicipality();
    void removeLogo();
    void loadLogo();
    void saveLogo();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    QWidget* editorFor(const BranchField& field, QWidget* parent);
    void fill();
    void showLogo();

    session::SessionContext& session_;
    Ui& ui_;
    BranchRegister register_;
    QHash<QString, QWidget*> editors_;
    bool filling_ = false;
    QLabel* logo_ = nullptr;
    QPushButton* gravar_ = nullptr;
    QPushButton* cancelar_ = nullptr;
};

// Registers the window under session::window_keys::filiais; the access
// check of the session guards it (9 to open, 51 to save).
void registerBranchRegisterWindow(session::FunctionWindowRegistry& registry);

}  // namespace chart
