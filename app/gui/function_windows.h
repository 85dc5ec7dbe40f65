#pragma once

namespace session {
class FunctionWindowRegistry;
}

// What the function windows share for the whole run of the program.
struct FunctionWindowServices {
};

// Registers the window of every function the accounting menu opens.
void registerFunctionWindows(session::FunctionWindowRegistry& registry, FunctionWindowServices& services);
