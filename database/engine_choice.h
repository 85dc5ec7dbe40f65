#pragma once

#include <QString>

namespace db {

// The engine every Database opened from now on runs on ("sqlite" until
// chosen). A program chooses it once at start from its installation's
// settings, before it opens any database; the test fixtures choose it from
// their engine switch. Throws EngineError for an engine the program does
// not know.
void chooseEngine(const QString& engine);
QString chosenEngine();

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
