#include "app/gui/function_windows.h"

#include "session/windows/function_window_registry.h"

void registerFunctionWindows(session::FunctionWindowRegistry&, FunctionWindowServices&)
{
}
