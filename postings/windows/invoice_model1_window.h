#pragma once

#include "postings/windows/invoice_window_parts.h"

class QLabel;
class QLineEdit;
namespace postings {

// "Gera movimento caixa" (foLeMovimentoNotasFiscais), invoices model 1:
// the dates, "Conta" (default "0"), a progress line showing the day being
// posted, "OK" and "Cancel". Closes at the end of a run. Asks before
// posting again invoices an earlier run posted (default No). Object names:
// [startDate], [endDate], [account], [progressLabel], [actionButton],
// [closeButton].
class InvoiceModel1Window : public InvoicePostingWindow {
    Q_OBJECT
public:
    InvoiceModel1Window(session::SessionContext& session, Ui& ui, QWidget* parent = nullptr);

protected:
    void act() override;

private:
    QLineEdit* account_;
    QLabel* progress_;
};

}  // namespace postings
