#pragma once

#include "common/errors.h"
#include "common/option_reader.h"

// Exit codes of contabil-cli.
namespace cli {

inline constexpr int exitOk = 0;
inline constexpr int exitFailure = 1;  // refused or failed: the message says why
inline constexpr int exitUsage = 2;    // the command line cannot be read

// A command line that cannot be read: shown with the usage text; exit code 2.
using ::UsageError;

// A refusal whose message the Ui port has already shown (the sign-on says
// why it refuses): the top level ends with exitFailure and shows nothing more.
class RefusalShown : public AppError {
public:
    RefusalShown() : AppError(QStringLiteral("Recusado.")) {}
};

}  // namespace cli
