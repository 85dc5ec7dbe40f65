#pragma once

#include "postings/windows/invoice_window_parts.h"

class QLineEdit;
namespace postings {

// "Le Notas de Ordens de Serviço" (foLeNotasOrdemServico), invoices model
// 3: the dates, the labour and parts account boxes (cash and "A Prazo"), a
// progress bar, "OK" and "Cancelar". Closes at the end of a run. Object
// names: [startDate], [endDate], [labourCash], [labourTerm], [partsCash],
// [partsTerm], [progressBar], [actionButton], [closeButton].
class ServiceOrderWindow : public InvoicePostingWindow {
    Q_OBJECT
public:
    ServiceOrderWindow(session::SessionContext& session, Ui& ui, QWidget* parent = nullptr);

protected:
    void act() override;

private:
    QLineEdit* labourCash_;
    QLineEdit* labourTerm_;
    QLineEdit* partsCash_;
    QLineEdit* partsTerm_;
};

}  // namespace postings
