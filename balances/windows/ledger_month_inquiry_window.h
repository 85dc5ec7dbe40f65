#pragma once

#include "balances/windows/ledger_window.h"

namespace session {
class FunctionWindowRegistry;
}

namespace balances {

// "Consulta razão" (foConsRazao2): the month view of an account, its grid
// above "Conta" with the account list, "De" (the first day of this month),
// "A" (today) and "Negócio".
// Object names: as LedgerWindow.
class LedgerMonthInquiryWindow : public LedgerWindow {
    Q_OBJECT
public:
    LedgerMonthInquiryWindow(session::SessionContext& session, Ui& ui, QWidget* parent = nullptr);
};

void registerLedgerMonthInquiryWindow(session::FunctionWindowRegistry& registry);

}  // namespace balances
