#pragma once

#include "entries/entry_panel.h"

namespace entries {

// The controller's action for a box of the entry panel that was left; true
// for the boxes that have none. Both batch entry controllers name their
// actions alike.
template <typename Controller>
bool runLeaveAction(Controller& controller, PanelField field)
{
    switch (field) {
    case PanelField::Account:
        return controller.leaveAccount();
    case PanelField::Counterpart:
        return controller.leaveCounterpart();
    case PanelField::HistoryCode:
        return controller.leaveHistoryCode();
    case PanelField::OtherAccount:
        return controller.leaveOtherAccount();
    case PanelField::Customer:
        return controller.leaveCustomer();
    case PanelField::CostCentre:
        return controller.leaveCostCentre();
    case PanelField::Business:
        return controller.leaveBusiness();
    default:
        return true;
    }
}

}  // namespace entries
