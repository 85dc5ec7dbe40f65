#pragma once

#include <functional>

namespace session {

// The access check by function number, as the menu and the registers ask
// it: true when the function may run. The check itself (password dialog,
// user sign-on, access log) is wired in by the program; tests pass a
// lambda that records the numbers asked.
using FunctionAccessCheck = std::function<bool(int functionNumber)>;

}  // namespace session
