#pragma once

#include "chart/chart_transfer.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class Ui;

namespace session {
struct SessionContext;
class FunctionWindowRegistry;
}  // namespace session

namespace chart {

// "Transfere Contas" (TfoTransContas): copies the branch's chart to the
// branch typed in "Empresa destino"; the line "Andamento:" shows the phase
// and the code being copied. The window closes after a run.
//
// Object names: [destinationEdit], [okButton], [cancelarButton],
// [progressLabel].
class ChartTransferWindow : public QWidget {
    Q_OBJECT
public:
    ChartTransferWindow(session::SessionContext& session, Ui& ui, QWidget* parent = nullptr);
    ~ChartTransferWindow() override;

public slots:
    void ok();

private:
    session::SessionContext& session_;
    Ui& ui_;
    QLineEdit* destination_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancelar_ = nullptr;
    QLabel* progress_ = nullptr;
};

// Registers the window under session::window_keys::transferePlanoContas.
void registerChartTransferWindow(session::FunctionWindowRegistry& registry);

}  // namespace chart
