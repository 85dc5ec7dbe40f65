#pragma once

#include "ui/form_window.h"

class QLineEdit;
class QProgressBar;
class Ui;

namespace session {
struct SessionContext;
}

namespace postings {

// "Le Notas de Ordens de Serviço" (foLeNotasOrdemServico), invoices model
// 3: the dates, the labour and parts account boxes (cash and "A Prazo"), a
// progress bar, "OK" and "Cancelar". Closes at the end of a run. Object
// names: [startDate], [endDate], [labourCash], [labourTerm], [partsCash],
// [partsTerm], [progressBar], [actionButton], [closeButton].
class ServiceOrderWindow : public ui::FormWindow {
    Q_OBJECT
public:
    ServiceOrderWindow(session::SessionContext& session, Ui& ui, QWidget* parent = nullptr);

protected:
    void act() override;

private:
    session::SessionContext& session_;
    Ui& ui_;
    QLineEdit* start_;
    QLineEdit* end_;
    QLineEdit* labourCash_;
    QLineEdit* labourTerm_;
    QLineEdit* partsCash_;
    QLineEdit* partsTerm_;
    QProgressBar* bar_;
};

}  // namespace postings
