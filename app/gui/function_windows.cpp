#include "app/gui/function_windows.h"

#include "chart/windows/account_register_window.h"
#include "chart/windows/branch_register_window.h"
#include "chart/windows/business_register_window.h"
#include "chart/windows/chart_transfer_window.h"
#include "chart/windows/contract_accounts_window.h"
#include "chart/windows/history_register_window.h"
#include "chart/windows/level_register_window.h"
#include "session/windows/function_window_registry.h"

void registerFunctionWindows(session::FunctionWindowRegistry& registry)
{
    chart::registerAccountRegisterWindow(registry);
    chart::registerLevelRegisterWindows(registry);
    chart::registerHistoryRegisterWindow(registry);
    chart::registerBusinessRegisterWindow(registry);
    chart::registerBranchRegisterWindow(registry);
    chart::registerChartTransferWindow(registry);
    chart::registerContractAccountsWindow(registry);
}
