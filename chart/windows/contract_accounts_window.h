#pragma once

#include "chart/contract_accounts.h"

#include <QList>
#include <QWidget>

class QLineEdit;
class QProgressBar;
class QPushButton;
class Ui;

namespace session {
struct SessionContext;
class FunctionWindowRegistry;
}  // namespace session

namespace chart {

// "Gera Contas Pelos Contratos" (TfoGeraContaContratos): the six
// classification boxes of the contract accounts, "OK", "Fechar" and the
// progress bar over the contract customers. The window closes after a run.
//
// Object names: [classification0] ... [classification5] in the order of
// contractAccountKinds(), [okButton], [fecharButton], [progressBar].
class ContractAccountsWindow : public QWidget {
    Q_OBJECT
public:
    ContractAccountsWindow(session::SessionContext& session, Ui& ui, QWidget* parent = nullptr);
    ~ContractAccountsWindow() override;

public slots:
    void ok();

private:
    session::SessionContext& session_;
    Ui& ui_;
    QList<QLineEdit*> classifications_;
    QPushButton* ok_ = nullptr;
    QPushButton* fechar_ = nullptr;
    QProgressBar* progress_ = nullptr;
};

// Registers the window under session::window_keys::geraContasContratos.
void registerContractAccountsWindow(session::FunctionWindowRegistry& registry);

}  // namespace chart
