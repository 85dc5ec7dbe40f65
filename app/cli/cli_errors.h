#pragma once

#include "common/errors.h"

// Exit codes of contabil-cli.
namespace cli {

inline constexpr int exitOk = 0;
inline constexpr int exitFailure = 1;   // refused or failed: the message says why
inline constexpr int exitUsage = 2;     // the command line cannot be read

// A command line that cannot be read: unknown command or option, a missing
// or malformed value. Shown with the usage text; exit code 2.
class UsageError : public AppError {
public:
    using AppError::AppError;
};

} // namespace cli
