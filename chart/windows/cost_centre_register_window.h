#pragma once

#include "chart/cost_centre_register.h"
#include "chart/windows/chart_listing_window.h"
#include "registers/windows/register_window.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class Ui;

namespace session {
struct SessionContext;
class FunctionWindowRegistry;
}  // namespace session

namespace chart {

// "Cadastro de Centros de Custo" (TFoCadCentroCusto): the grid of the
// branch's cost centres (a double click is "Alterar"), the search group
// "Pesquisar", the edit panel ("Nome" and "Local") and the buttons. "Fechar"
// offers the listing before the window closes. A fixed-size window, centred
// on the screen; all state and actions are the CostCentreRegister's.
//
// Object names: [grid], [searchField] ("Pesquisar Em"), [searchEdit],
// [nameEdit], [locationList], [incluirButton], [alterarButton],
// [excluirButton], [gravarButton], [cancelarButton], [fecharButton].
class CostCentreRegisterWindow : public registers::RegisterWindow<CostCentreRegister> {
    Q_OBJECT
public:
    CostCentreRegisterWindow(session::SessionContext& session, Ui& ui, ReportPrinterSource printer,
                             QWidget* parent = nullptr);

public slots:
    void fechar();

private:
    void buildControls();
    QWidget* buildSearchGroup();
    void fillLocations();
    QList<QStringList> gridRows() const;
    void showPanel();

    session::SessionContext& session_;
    Ui& ui_;
    ReportPrinterSource printer_;

    QComboBox* searchField_ = nullptr;
    QLineEdit* search_ = nullptr;
    QLineEdit* name_ = nullptr;
    QComboBox* location_ = nullptr;
};

// Registers the window under session::window_keys::centrosCusto.
void registerCostCentreRegisterWindow(session::FunctionWindowRegistry& registry, ReportPrinterSource printer);

}  // namespace chart
