#pragma once

#include "postings/windows/invoice_window_parts.h"

class QComboBox;
namespace postings {

// "Grava movimento caixa" (foGravaMovimentoCaixa): the dates, the cash
// account chosen in a list of the branch's accounts (code and name while
// open, the name when closed; it starts on the first account), a progress
// bar, "OK" and "Fechar". The window stays open after a run, its bar back
// at 0. Object names: [startDate], [endDate], [account], [progressBar],
// [actionButton], [closeButton].
class CashMovementWindow : public InvoicePostingWindow {
    Q_OBJECT
public:
    CashMovementWindow(session::SessionContext& session, Ui& ui, QWidget* parent = nullptr);

protected:
    void act() override;

private:
    QComboBox* account_;
};

}  // namespace postings
