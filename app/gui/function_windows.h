#pragma once

namespace session {
class FunctionWindowRegistry;
}

// Registers the window of every function the accounting menu opens. An
// entry whose window is not registered is shown disabled by the menu.
void registerFunctionWindows(session::FunctionWindowRegistry& registry);
