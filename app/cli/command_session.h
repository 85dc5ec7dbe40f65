#pragma once

#include "app/cli/cli_context.h"
#include "session/cli_sign_on.h"
#include "session/session_context.h"

#include <memory>

namespace cli {

// The session a command runs in, signed on as the desktop program signs on:
// the company of --company (else the first) with its password, the branch of
// --branch (else the first) with its access check.
struct CommandSession {
    explicit CommandSession(std::unique_ptr<session::CliSession> signed_on)
        : signedOn(std::move(signed_on)), session(signedOn->context())
    {
    }
    std::unique_ptr<session::CliSession> signedOn;
    session::SessionContext& session;
};

// Throws RefusalShown when the sign-on is refused (its message already shown).
std::unique_ptr<CommandSession> openCommandSession(CliContext& context);

}  // namespace cli
