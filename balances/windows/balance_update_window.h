#pragma once

#include "ui/form_window.h"

class QLabel;
class QLineEdit;
class Ui;

namespace session {
struct SessionContext;
class FunctionWindowRegistry;
}  // namespace session

namespace balances {

// "Atualização de Saldos" (foAtualizaSaldo): the months typed "MM/YYYY";
// "Período :" shows the month being rebuilt. Closes at the end of a run.
// Object names: [firstMonth], [lastMonth], [progressLabel], [actionButton],
// [closeButton].
class BalanceUpdateWindow : public ui::FormWindow {
    Q_OBJECT
public:
    BalanceUpdateWindow(session::SessionContext& session, Ui& ui, QWidget* parent = nullptr);

protected:
    void act() override;

private:
    session::SessionContext& session_;
    Ui& ui_;
    QLineEdit* first_;
    QLineEdit* last_;
    QLabel* progress_;
};

void registerBalanceUpdateWindow(session::FunctionWindowRegistry& registry);

}  // namespace balances
