#pragma once

#include "balances/windows/ledger_window.h"

class QCheckBox;

namespace session {
class FunctionWindowRegistry;
}

namespace balances {

// "Consulta Razao" (foConsRazao): "Periodo" and "A" (both today),
// "Codigo Conta" with the account list, "Negócio", "Em Dolar" and "Total
// Diario" above the eight-column statement of the account.
// Object names: as LedgerWindow, and [dollarCheck], [dailyCheck].
class LedgerInquiryWindow : public LedgerWindow {
    Q_OBJECT
public:
    LedgerInquiryWindow(session::SessionContext& session, Ui& ui, QWidget* parent = nullptr);

protected:
    void readOptions(LedgerRequest& request) const override;

private:
    QCheckBox* dollar_;
    QCheckBox* daily_;
};

void registerLedgerInquiryWindow(session::FunctionWindowRegistry& registry);

}  // namespace balances
