#pragma once

#include "ui/form_window.h"

class QLabel;
class QLineEdit;
class Ui;

namespace session {
struct SessionContext;
}

namespace postings {

// "Gera movimento caixa" (foLeMovimentoNotasFiscais), invoices model 1:
// the dates, "Conta" (default "0"), a progress line showing the day being
// posted, "OK" and "Cancel". Closes at the end of a run. Asks before
// posting again invoices an earlier run posted (default No). Object names:
// [startDate], [endDate], [account], [progressLabel], [actionButton],
// [closeButton].
class InvoiceModel1Window : public ui::FormWindow {
    Q_OBJECT
public:
    InvoiceModel1Window(session::SessionContext& session, Ui& ui, QWidget* parent = nullptr);

protected:
    void act() override;

private:
    session::SessionContext& session_;
    Ui& ui_;
    QLineEdit* start_;
    QLineEdit* end_;
    QLineEdit* account_;
    QLabel* progress_;
};

}  // namespace postings
