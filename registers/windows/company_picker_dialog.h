#pragma once

#include "common/windows/message_box_ui.h"
#include "registers/register_clone.h"

namespace registers {

// The desktop's company picker of the copy to another company: the pick
// list "Filtro de Seleção Multipla :" over the installation's companies,
// one company at most. Cancelling, or confirming an empty selection, chooses
// none.
class CompanyPickerDialog : public CompanyPicker {
public:
    QString pickCompany(session::SessionContext& session) override;

private:
    MessageBoxUi ui_;
};

// The program's one company picker, so that the destination it remembers
// lasts for the whole run. The account, level and history registers pass
// it to cloneRegisterRow.
CompanyPicker& programCompanyPicker();

}  // namespace registers
