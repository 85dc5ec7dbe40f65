#pragma once

#include "database/server_address.h"

#include <QString>

#include <optional>

namespace db {

// The engine every Database opened from now on runs on ("sqlite" until
// chosen). A program chooses it once at start from its installation's
// settings, before it opens any database; the test fixtures choose it from
// their engine switch. Throws EngineError for an engine the program does
// not know.
void chooseEngine(const QString& engine);
QString chosenEngine();

// Puts every database opened from now on on the database server at
// `address` (the "postgres" engine): each connection is made to it, what
// the address leaves out coming from the client's own environment and
// service file.
void useServer(const ServerAddress& address);
// The address of useServer; empty parts (or no call) leave it all to the
// client's environment.
ServerAddress chosenServer();

// Connects once to the chosen engine's server, if it has one. Throws
// EngineError (Scope::Database) naming the server when it cannot be reached,
// so that a program refuses to start with one clear message.
void checkServerReachable();

// While it lives, the databases this thread opens run on `engine` instead of
// the chosen one (a copy between files and a server opens each side so);
// a Database keeps the engine it opened on. Throws EngineError for an
// engine the program does not know.
class EngineForOpening {
public:
    explicit EngineForOpening(const QString& engine);
    ~EngineForOpening();
    EngineForOpening(const EngineForOpening&) = delete;
    EngineForOpening& operator=(const EngineForOpening&) = delete;

private:
    QString previous_;
};

}  // namespace db
