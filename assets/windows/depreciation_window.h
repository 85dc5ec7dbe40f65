#pragma once

#include "ui/form_window.h"

class QLineEdit;
class QProgressBar;
class Ui;

namespace session {
struct SessionContext;
class FunctionWindowRegistry;
}  // namespace session

namespace assets {

// "Cálculo da Depreciação Mensal" (TfoCalcDepreciacao): the launch date
// [meData] and the batch type [Edit1], the progress bar [ProgBar1] over the
// asset accounts, "Calcular" [actionButton] and "Fechar" [closeButton].
// Centred on the screen; the focus goes to the date when shown and to
// "Fechar" after a calculation.
class DepreciationWindow : public ui::FormWindow {
    Q_OBJECT
public:
    DepreciationWindow(session::SessionContext& session, Ui& ui, QWidget* parent = nullptr);

protected:
    void act() override;
    void showEvent(QShowEvent* event) override;

private:
    session::SessionContext& session_;
    Ui& ui_;
    QLineEdit* date_;
    QLineEdit* type_;
    QProgressBar* progress_;
};

// Registers the window under session::window_keys::depreciacao.
void registerDepreciationWindow(session::FunctionWindowRegistry& registry);

}  // namespace assets
